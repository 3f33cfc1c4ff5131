#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/language_copy.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/templates.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

class player_car_s;
class controller_s;
class Engine;
class Object;

// The results screen the race controller creates at the player's finish.
// It learns place, time, prize and bonus by message before its creation
// step, plays the summary (flag, title, medal, three bars counting up),
// waits for a touch, a click or Space, then pays and records the race, fades
// to black and loads the event list (or the final scene after the last win).
class finish_gui_s : public Behaviour, public language_copy {
public:
    static constexpr int last_event = 24;

    // Scene content.
    TextStyle font, font_shadow, font2, font2_shadow;
    Texture upper_line, base_line, eff_line, finish_flag, finish_text, finish_text_rus, black;
    std::array<Texture, 3> medals{};   // best first
    std::array<Texture, 6> numbers{};  // places 1..6
    Template sound_finish_gui, sound_medal, sound_money;

    // Outcome of the race.
    float curr_place = 0;
    float curr_medal = 0;
    float need_prize_count = 0;
    float need_bonus_count = 0;
    std::string time;
    int scene_number = -1;  // the event index 0..24; -1 when the scene is no event
    float score = 0;
    float previous_time_float = 0, current_time_float = 0;
    float event_open = 0;
    float money = 0;

    // Animation state.
    int step = 0;
    int rel = 0;
    int end = 0;
    int end_rel = 0;
    float prize_count = 0, bonus_count = 0;
    float finish_alpha = 0;
    float finish_text_scale = 2;
    float medal_scale = 2;
    float cont_alpha = 0;
    int alpha_rel = 0;
    float black_alpha = 0;
    int sound_rel = 0;

    // Geometry: bar 1 prize, 2 bonus, 3 time, each with a title tab above it.
    float base1_x = 0, base1_y = 0, base1_width = 0, base1_height = 0;
    float base2_x = 0, base2_y = 0, base2_width = 0, base2_height = 0;
    float base3_x = 0, base3_y = 0, base3_width = 0, base3_height = 0;
    float upper1_x = 0, upper1_y = 0, upper1_width = 0, upper1_height = 0;
    float upper2_x = 0, upper2_y = 0, upper2_width = 0, upper2_height = 0;
    float upper3_x = 0, upper3_y = 0, upper3_width = 0, upper3_height = 0;
    float base_size = 0, one_pix = 0, font_size = 0;
    float finish_flag_x = 0, finish_flag_y = 0, finish_flag_width = 0, finish_flag_height = 0;
    float finish_text_x = 0, finish_text_y = 0, finish_text_width = 0, finish_text_height = 0;
    float medal_x = 0, medal_y = 0, medal_width = 0, medal_height = 0;
    float cont_x = 0, cont_y = 0, cont_width = 0, cont_height = 0;

    Ref<sl::player_car_s> car_s;
    Ref<sl::controller_s> my_controller_s;
    float sound_value = 0;
    ObjRef my_sound, my_sound_money;

    void start() override;
    void fixed_update() override;
    void update() override;
    void on_gui(Gui& gui) override;
    const MessageTable& messages() const override;

    // Handlers; they run before start().
    void set_place(float place);
    void set_time(Vec3 parts);
    void set_prize(float prize) { need_prize_count = prize; }
    void set_bonus(float bonus) { need_bonus_count = bonus; }

    // Confirmation: pays and records the race once, from `rel` 301 on.
    void confirm();
    bool takes_confirmation() const;

    // --simulate --confirm: runs fixed steps until the results screen on
    // `results` takes a confirmation (at most `max_steps`), then confirms.
    // False, with a log line, when there is no screen or it never could.
    static bool confirm_when_ready(Engine& engine, Object* results, std::int64_t max_steps);

    // "01:05:20" from minutes, seconds and sixtieths.
    static std::string time_to_string(Vec3 parts);
    // 10520 from "01:05:20"; nothing for a text that is no time (such as "NOTHING").
    static std::optional<float> string_to_float(std::string_view time_text);
    // ceil((90000 - time value) / 10), never below 0.
    static int score_of(float time_value);
    // The event index read from a race scene's name ("scene7" gives 7,
    // "scene24" gives 24); -1 for any name that names no event 0..24.
    static int scene_number_of(std::string_view scene_name);

    // One bar's rectangles, by number 1..3.
    struct bar_fields {
        float &base_x, &base_y, &base_width, &base_height;
        float &upper_x, &upper_y, &upper_width, &upper_height;
    };
    bar_fields bar(int k);

private:
    void find_race();
    void layout_bars();
    void slide_bars();
    void count_money();
    void layout_title_and_flag();
    void pop_title();
    void pop_medal();
    void pulse_prompt();
    void run_closing();
    void pop_effects();  // the camera quake and medal sound of a pop
    void play(const Template& t, double seconds, ObjRef& slot);
    void write_record();
    void write_outcome();
    void draw_bars(Gui& gui);
    void draw_flag_title_medal(Gui& gui);
    void draw_prompt(Gui& gui);
    void draw_fade_and_highlights(Gui& gui);
    bool confirm_pressed() const;
    const char* next_scene() const;
};

}  // namespace sl
