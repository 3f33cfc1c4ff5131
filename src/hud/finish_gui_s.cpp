/*
 * Plays a timed results sequence, then settles the race in the profile. Messages deliver the
 * outcome first; `start` then parks the bars off screen, and `fixed_update` advances `rel`, whose
 * thresholds bring in bars, counters, title, medal and prompt. `update` polls input, and an
 * accepted confirmation sets `end`, writes record and money in one batch, and hands the fixed step
 * over to `run_closing`, which lifts everything away, fades to black and loads the next scene.
 * Drawing reads the geometry computed in the fixed steps.
 */
#include "hud/finish_gui_s.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "ads/AdmobManager.hpp"
#include "foundation/money_text.hpp"
#include "foundation/scene_helpers.hpp"
#include "foundation/screen_size.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui.hpp"
#include "platform/store/profile_store.hpp"
#include "race/control_bindings.hpp"
#include "race/controller_s.hpp"
#include "race/player_car_s.hpp"

namespace sl {
namespace {
// Step 1 does no layout, so drawing waits for step 2, when the rectangles first get their sizes.
// From then on `rel` is `step` - 1 until closing begins.
constexpr int first_draw_step = 2;
// Values of `rel`. They stagger the entries: title, medal, bars, title tabs, then the money
// counters.
constexpr int title_from = 51, medal_from = 101, bars_from = 151, tabs_from = 171, counting_from = 201;
constexpr int confirm_from = 301;
constexpr float count_per_step = 20;
constexpr int money_tick_steps = 6;
constexpr float pop_per_step = 0.1f;
// Opacity rises for 29 steps to about 0.87 and falls for the rest of the 60-step period.
constexpr int pulse_half = 30, pulse_period = 60;
constexpr float pulse_per_step = 0.03f;
constexpr float closing_lift = 10;  // pixels per step
// Values of `end_rel`. Tabs lift from the first closing step, bars from 21, flag, title and medal
// from 41, and the fade starts at 51.
constexpr int bars_leave = 21, flag_leaves = 41, fade_from = 51;
constexpr float fade_per_step = 0.01f;
// On the scale of `string_to_float`, where "09:00:00" reads as 90000; from that time on the score
// is 0.
constexpr float slowest_scored_time = 90000;
const Vec3 pop_quake{0.3f, 0.01f, 20};

float screen_h(const Component& c) { return static_cast<float>(screen_height(c)); }
float screen_w(const Component& c) { return static_cast<float>(screen_width(c)); }

// The whole-dollar part of an amount, as a store int.
std::int32_t whole_dollars(double v) {
    if (!(v == v)) return 0;  // NaN
    // Drops the fraction towards zero, so 99.9 gives 99. The clamp must precede the cast, because
    // converting a double outside the int range is undefined.
    const double t = std::trunc(v);
    constexpr double lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(t, lo, hi));
}

// Adds to an int key without running past the int range.
void add_to(ProfileStore& store, const std::string& key, std::int32_t amount) {
    // The sum is formed in double, so a balance near the int limit saturates there instead of
    // overflowing.
    store.set_int(key, whole_dollars(static_cast<double>(store.get_int(key)) + amount));
}

// Drops fractions, so 5.7 gives "05". Negative values and NaN fail the comparison and give "00".
std::string two_digits(float part) {
    // The clock sends whole minutes (at most 99), seconds and sixtieths.
    const int v = part >= 0 ? static_cast<int>(std::min(part, 99.0f)) : 0;
    std::string s = std::to_string(v);
    return s.size() <= 1 ? std::string("0") + s : s;
}

Vec2 centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// Leaves the scale in the GUI matrix; the caller resets it before drawing anything that should be
// unscaled.
void scale_about(Gui& gui, float k, const Rect& r) {
    const Vec2 c = centre(r);
    gui.scale_about_pivot(k, k, c.x, c.y);
}
}  // namespace

const MessageTable& finish_gui_s::messages() const {
    static const MessageTable table{
        {"set_place", &finish_gui_s::set_place},
        {"set_time", &finish_gui_s::set_time},
        {"set_prize", &finish_gui_s::set_prize},
        {"set_bonus", &finish_gui_s::set_bonus},
    };
    return table;
}

// Returns references to the members, so writing through a local `bar_fields` changes the screen
// itself. A `k` other than 1 or 2 selects bar 3.
finish_gui_s::bar_fields finish_gui_s::bar(int k) {
    if (k == 1)
        return {base1_x, base1_y, base1_width, base1_height, upper1_x, upper1_y, upper1_width, upper1_height};
    if (k == 2)
        return {base2_x, base2_y, base2_width, base2_height, upper2_x, upper2_y, upper2_width, upper2_height};
    return {base3_x, base3_y, base3_width, base3_height, upper3_x, upper3_y, upper3_width, upper3_height};
}

// --- texts and numbers -----------------------------------------------------

std::string finish_gui_s::time_to_string(Vec3 parts) {
    return two_digits(parts.x) + ":" + two_digits(parts.y) + ":" + two_digits(parts.z);
}

// Reads the digits as one decimal number, not as a duration: "00:59:59" gives 5959 and "01:00:00"
// gives 10000. Order is still right because seconds and sixtieths stay below 100, so a smaller
// value is a faster time.
std::optional<float> finish_gui_s::string_to_float(std::string_view time_text) {
    std::string digits;
    for (char c : time_text)
        if (c != ':') digits += c;
    // Nine digits also keep `std::stol` in range where long has 32 bits. Six-digit times are exact
    // in a float.
    constexpr std::size_t most_digits = 9;  // a time has 6; a longer text is no time
    if (digits.empty() || digits.size() > most_digits) return std::nullopt;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    return static_cast<float>(std::stol(digits));
}

// "01:05:20" reads as 10520, leaving 79480 and a score of 7948. A remainder that is no multiple of
// 10 rounds up.
int finish_gui_s::score_of(float time_value) {
    const double left = slowest_scored_time - static_cast<double>(time_value);
    return left < 0 ? 0 : static_cast<int>(std::ceil(left / 10));
}

int finish_gui_s::scene_number_of(std::string_view scene_name) {
    // Five characters of prefix plus one or two digits. "scene24" gives 2 * 10 + 4 = 24, while
    // "scene25" is above `last_event` and gives -1.
    if (scene_name.size() != 6 && scene_name.size() != 7) return -1;
    const std::string_view digits = scene_name.substr(5);
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n <= last_event ? n : -1;
}

// --- messages, before the creation step ------------------------------------

void finish_gui_s::set_place(float place) {
    // Written as a negated range so that NaN is caught too; it ends up as place 1.
    if (!(place >= 1 && place <= 6)) {
        Log::error("results screen: place " + std::to_string(place) + " is not 1..6; shown as the nearest");
        place = place >= 1 ? 6.0f : 1.0f;
    }
    place = std::round(place);
    // Zero-based from here on, 0..5, as an index into `numbers`; 0 means a win.
    curr_place = place - 1;
    // Two places share a medal: 1 and 2 give index 0, 3 and 4 give 1, 5 and 6 give 2.
    curr_medal = std::ceil(place * 0.5f) - 1;
    // Needed here although `start` repeats it: this message arrives earlier, and the win checks
    // below use the car and the scene number.
    find_race();
    if (curr_place != 0) return;
    // These two flags are stored as soon as the place arrives, without waiting for the
    // confirmation.
    if (scene_number == last_event) profile().set_int("game_completed", 1);
    if (car_s && car_s->enemys_kills > 4) profile().set_int("destruction_master", 1);
}

void finish_gui_s::set_time(Vec3 parts) { time = time_to_string(parts); }

void finish_gui_s::find_race() {
    car_s = find_script<sl::player_car_s>(scene(), "player_car");
    my_controller_s = find_script<sl::controller_s>(scene(), "controller");
    scene_number = scene_number_of(scene().name());
}

// --- creation --------------------------------------------------------------

void finish_gui_s::start() {
    read_language();
    find_race();
    const float h = screen_h(*this);
    one_pix = h * 0.02f;
    for (int k = 1; k <= 3; ++k) {
        bar_fields b = bar(k);
        // Bars are 0.6 h wide and tabs 0.3 h, so both begin fully beyond the left edge.
        b.base_x = -0.8f * h;
        b.upper_x = -0.4f * h;
    }
    sound_value = profile().get_float("sound_value") / 100;
    send_to(scene(), "music_controller", "sound_down");
    AdmobManager::request_interstitial_of_instance();
}

// --- every fixed step ------------------------------------------------------

void finish_gui_s::fixed_update() {
    ++step;
    if (step < first_draw_step) return;
    // Closing replaces the normal step entirely. Running the layout as well would put the lifted
    // bars and flag back in place each step.
    if (end == 1) {
        run_closing();
        return;
    }
    // Comes before `slide_bars`, which needs the widths for its target; likewise the flag layout
    // comes before `pop_medal`, which places the medal relative to the flag.
    layout_bars();
    ++rel;
    if (rel == bars_from || rel == tabs_from) play(sound_finish_gui, 3, my_sound);
    slide_bars();
    if (rel >= counting_from) count_money();
    font_size = screen_h(*this) * 0.00065f;
    layout_title_and_flag();
    if (rel >= title_from) pop_title();
    if (rel >= medal_from) pop_medal();
    if (rel >= confirm_from) pulse_prompt();
}

void finish_gui_s::layout_bars() {
    const float h = screen_h(*this);
    base_size = h * 0.6f;
    one_pix = h * 0.02f;
    const std::array<float, 3> tops{h * 0.1f, h * 0.35f, h * 0.6f};
    for (int k = 1; k <= 3; ++k) {
        bar_fields b = bar(k);
        b.base_width = base_size;
        b.base_height = base_size / 4.5f;
        b.upper_width = base_size * 0.5f;
        b.upper_height = b.base_height * 0.5f;
        b.base_y = tops[static_cast<std::size_t>(k - 1)];
        // The tab stands on the bar's top edge. With h = 1000 the first bar is 600 by 133.3 at y =
        // 100, and its tab starts at 33.3.
        b.upper_y = b.base_y - b.upper_height;
    }
}

void finish_gui_s::slide_bars() {
    for (int k = 1; k <= 3; ++k) {
        bar_fields b = bar(k);
        if (rel >= bars_from) b.base_x -= b.base_x / 20;
        // The target aligns the tab's right edge with the bar's: 600 - 300 = 300 for h = 1000.
        if (rel >= tabs_from) b.upper_x -= (b.upper_x - (b.base_width - b.upper_width)) / 20;
    }
}

void finish_gui_s::count_money() {
    // One tick sound per six steps covers both counters, as long as either is still running.
    if (prize_count < need_prize_count || bonus_count < need_bonus_count) {
        if (++sound_rel == money_tick_steps) {
            sound_rel = 0;
            play(sound_money, 1, my_sound_money);
        }
    }
    // `min` stops the counter exactly on the amount: 1010 takes 50 steps of 20 and a last one of
    // 10. The payout uses the needed amounts, so confirming mid-count loses nothing.
    if (prize_count < need_prize_count) prize_count = std::min(prize_count + count_per_step, need_prize_count);
    if (bonus_count < need_bonus_count) bonus_count = std::min(bonus_count + count_per_step, need_bonus_count);
}

void finish_gui_s::layout_title_and_flag() {
    const float h = screen_h(*this);
    finish_flag_width = h * 0.8f;
    finish_flag_height = finish_flag_width * 0.8f;
    finish_flag_x = screen_w(*this) - finish_flag_width;
    finish_flag_y = 0;
    finish_text_width = finish_flag_width * 0.7f;
    finish_text_height = finish_flag_width / 6;
    finish_text_x = finish_flag_x + finish_flag_width * 0.25f;
    finish_text_y = finish_flag_height * 0.1f;
    finish_alpha += (0.9f - finish_alpha) / 30;
}

// Shrinks the title from double size in about ten steps. The early return makes the effects fire
// once, on the step that reaches 1.
void finish_gui_s::pop_title() {
    if (finish_text_scale <= 1) return;
    finish_text_scale -= pop_per_step;
    if (finish_text_scale <= 1) pop_effects();
}

void finish_gui_s::pop_medal() {
    // Geometry is refreshed before the early return, so the medal keeps following the screen size
    // after its pop has ended.
    const float h = screen_h(*this);
    medal_width = h * 0.3f;
    medal_height = h * 0.3f * 1.35f;
    medal_x = finish_flag_x + finish_flag_width * 0.42f;
    medal_y = finish_flag_y + finish_flag_height * 0.35f;
    if (medal_scale <= 1) return;
    medal_scale -= pop_per_step;
    if (medal_scale <= 1) pop_effects();
}

void finish_gui_s::pop_effects() {
    if (my_controller_s) my_controller_s->object().send("cam_quake", pop_quake);
    play(sound_medal, 3, my_sound);
}

void finish_gui_s::pulse_prompt() {
    const float h = screen_h(*this);
    cont_x = 0;
    cont_y = h - h * 0.09f;
    cont_width = screen_w(*this);
    cont_height = h * 0.1f;
    ++alpha_rel;
    cont_alpha += alpha_rel < pulse_half ? pulse_per_step : -pulse_per_step;
    // Zeroing the opacity along with the counter keeps rounding and the one extra falling step
    // from adding up over the periods.
    if (alpha_rel == pulse_period) {
        alpha_rel = 0;
        cont_alpha = 0;
    }
}

void finish_gui_s::run_closing() {
    ++end_rel;
    for (int k = 1; k <= 3; ++k) {
        bar_fields b = bar(k);
        b.upper_y -= closing_lift;
        if (end_rel >= bars_leave) b.base_y -= closing_lift;
    }
    if (end_rel >= flag_leaves) {
        finish_flag_y -= closing_lift;
        finish_text_y -= closing_lift;
        medal_y -= closing_lift;
    }
    if (end_rel < fade_from) return;
    // Opacity keeps growing if the screen stays, so the load is tied to the single step that
    // crosses 1, about a hundred steps into the fade.
    const bool was_covered = black_alpha > 1;
    black_alpha += fade_per_step;
    // An unknown scene is logged by the engine and the screen stays.
    if (black_alpha > 1 && !was_covered) scene().engine().load_scene(next_scene());
}

const char* finish_gui_s::next_scene() const {
    // Winning the last event leads to the final scene; losing it, like any other event, leads back
    // to the missions.
    return scene_number == last_event && curr_place == 0 ? "scene_final" : "scene_missions";
}

void finish_gui_s::play(const Template& t, double seconds, ObjRef& slot) {
    // The slot changes only when a copy was made, so a failed creation keeps the earlier handle.
    if (Object* copy = create_sound(scene(), t, Vec3(0), Quat(1, 0, 0, 0), nullptr, sound_value, seconds)) slot = copy;
}

// --- confirmation, every frame ---------------------------------------------

void finish_gui_s::update() {
    if (confirm_pressed()) confirm();
}

bool finish_gui_s::confirm_pressed() const {
    const InputState& in = scene().engine().input;
    if (control_went_down(in, control::attack) || in.pointer_down) return true;
    // Counts touches that have just begun, so a finger already resting on the screen does not
    // confirm.
    return std::any_of(in.touches.begin(), in.touches.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

// `end` becomes 1 on the first confirmation and is not set back here, which is what limits payment
// to once.
bool finish_gui_s::takes_confirmation() const { return end == 0 && rel >= confirm_from; }

bool finish_gui_s::confirm_when_ready(Engine& engine, Object* results, std::int64_t max_steps) {
    finish_gui_s* screen = results ? results->get<finish_gui_s>() : nullptr;
    if (!screen) {
        Log::error("results: nothing to confirm (no results screen)");
        return false;
    }
    // A fresh screen needs 302 of its own fixed steps, since the first does not advance `rel`.
    // With `max_steps` of 0 it succeeds only if the screen is ready already.
    for (std::int64_t k = 0; k < max_steps && !screen->takes_confirmation(); ++k) engine.fixed_step();
    if (!screen->takes_confirmation()) {
        Log::error("results: the screen took no confirmation within " + std::to_string(max_steps) + " steps");
        return false;
    }
    screen->confirm();
    return true;
}

void finish_gui_s::confirm() {
    if (!takes_confirmation()) return;
    // Set before anything is written, so a further call returns at the check above.
    end = 1;
    const std::optional<float> value = string_to_float(time);
    // Has to precede `write_record`, which stores this score. An unreadable time scores 0.
    score = static_cast<float>(value ? score_of(*value) : 0);
    ProfileStore& store = profile();
    // Groups the record, win and money changes into one commit.
    store.begin_batch();
    write_record();
    write_outcome();
    store.commit_batch();
}

// Each early return skips just the best time; `confirm` still goes on to `write_outcome`, so the
// race is paid regardless.
void finish_gui_s::write_record() {
    if (scene_number < 0) {
        Log::warning("results: scene \"" + scene().name() + "\" is no event 0..24; no best time recorded");
        return;
    }
    const std::optional<float> current = string_to_float(time);
    if (!current) {
        Log::error("results: race time \"" + time + "\" is no time; no best time recorded");
        return;
    }
    ProfileStore& store = profile();
    const std::string n = std::to_string(scene_number);
    const std::string time_key = std::string("time_for_event") + n;
    const std::string stored = store.get_text(time_key);
    const std::optional<float> previous = string_to_float(stored);
    // "NOTHING" is the expected text for an event without a record, so it passes without a
    // warning.
    if (!previous && stored != "NOTHING")
        Log::warning("results: " + time_key + " holds \"" + stored + "\", which is no time; counted as no record");
    current_time_float = *current;
    previous_time_float = previous.value_or(0);
    // A lower value is faster, and an equal time keeps the old record. Without a previous record
    // the new time is stored whatever it is.
    if (previous && !(current_time_float < previous_time_float)) return;
    store.set_text(time_key, time);
    store.set_text(std::string("score_for_event") + n, std::to_string(static_cast<int>(score)));
}

void finish_gui_s::write_outcome() {
    ProfileStore& store = profile();
    if (curr_place == 0) {
        event_open = static_cast<float>(store.get_int("event_open"));
        // Winning the newest open event opens the next one; winning an earlier event again leaves
        // the progress alone.
        if (event_open == static_cast<float>(scene_number)) add_to(store, "event_open", 1);
        add_to(store, "gc_win", 1);
    } else {
        add_to(store, "gc_lose", 1);
    }
    // Prize and bonus are truncated separately here but summed before truncation for "money": 10.6
    // and 10.6 add 20 to "gc_money" and 21 to "money". Both are added after a lost race too.
    add_to(store, "gc_money", whole_dollars(need_prize_count));
    add_to(store, "gc_money", whole_dollars(need_bonus_count));
    const std::int32_t paid =
        whole_dollars(static_cast<double>(store.get_int("money")) + need_prize_count + need_bonus_count);
    store.set_int("money", paid);
    money = static_cast<float>(paid);
}

// --- drawing ---------------------------------------------------------------

void finish_gui_s::on_gui(Gui& gui) {
    if (step < first_draw_step) return;
    gui.depth = -2000;
    draw_bars(gui);
    draw_flag_title_medal(gui);
    draw_prompt(gui);
    // Goes last so that the black covers the bars, flag, title, medal and prompt drawn before it.
    draw_fade_and_highlights(gui);
}

void finish_gui_s::draw_bars(Gui& gui) {
    const std::array<std::string, 3> titles{pick<std::string>("PRIZE", "奖励"), pick<std::string>("BONUS", "奖金"),
                                            pick<std::string>("TIME", "时间")};
    // Shows the running counters, not the final amounts; the time appears complete from the start.
    const std::array<std::string, 3> values{convert_to_money(whole_dollars(prize_count)),
                                            convert_to_money(whole_dollars(bonus_count)), time};
    for (int k = 1; k <= 3; ++k) {
        const bar_fields b = bar(k);
        const Rect base{b.base_x, b.base_y, b.base_width, b.base_height};
        const Rect tab{b.upper_x, b.upper_y, b.upper_width, b.upper_height};
        gui.draw_texture(base, base_line);
        gui.draw_texture(tab, upper_line);
        scale_about(gui, font_size, tab);
        gui.shadowed_label(tab, titles[static_cast<std::size_t>(k - 1)], font, font_shadow);
        // Without this reset the tab's scale would carry over to the bar's label and the next bar.
        gui.reset_matrix();
        scale_about(gui, font_size, base);
        gui.shadowed_label(base, values[static_cast<std::size_t>(k - 1)], font2, font2_shadow);
        gui.reset_matrix();
    }
}

void finish_gui_s::draw_flag_title_medal(Gui& gui) {
    gui.color = Color{1, 1, 1, finish_alpha};
    gui.draw_texture(Rect{finish_flag_x, finish_flag_y, finish_flag_width, finish_flag_height}, finish_flag);
    gui.color = Color{1, 1, 1, 0.9f};
    if (rel >= title_from) {
        const Rect title{finish_text_x, finish_text_y, finish_text_width, finish_text_height};
        scale_about(gui, finish_text_scale, title);
        gui.draw_texture(title, pick(finish_text, finish_text_rus));
    }
    if (rel >= medal_from) {
        // Clears the title's scale before the medal gets its own; the reset at the end covers the
        // steps when the medal is not yet drawn.
        gui.reset_matrix();
        const Rect medal{medal_x, medal_y, medal_width, medal_height};
        scale_about(gui, medal_scale, medal);
        // The indices fit because `set_place` limits them to 0..2 and 0..5.
        gui.draw_texture(medal, medals[static_cast<std::size_t>(curr_medal)]);
        gui.draw_texture(medal, numbers[static_cast<std::size_t>(curr_place)]);
    }
    gui.reset_matrix();
}

void finish_gui_s::draw_prompt(Gui& gui) {
    // `cont_alpha` stops changing once closing starts, so the prompt then stays at its last
    // opacity until the black covers it.
    if (rel < confirm_from) return;  // no prompt (and no rectangle) yet
    gui.color = Color{1, 1, 1, cont_alpha};
    const Rect prompt{cont_x, cont_y, cont_width, cont_height};
    scale_about(gui, font_size, prompt);
    const std::string text = pick<std::string>("<-Touch To Continue->", "<-触摸屏幕继续->");
    // The shadow, 5 pixels right and down, is drawn first so that the text lies on top.
    gui.label(Rect{prompt.x + 5, prompt.y + 5, prompt.width, prompt.height}, text, font_shadow);
    gui.label(prompt, text, font);
    gui.reset_matrix();
}

void finish_gui_s::draw_fade_and_highlights(Gui& gui) {
    if (end_rel >= fade_from) {
        gui.color = Color{1, 1, 1, black_alpha};
        gui.draw_texture(Rect{0, 0, screen_w(*this), screen_h(*this)}, black);
    }
    gui.color = Color{};
    for (int k = 1; k <= 3; ++k) {
        const bar_fields b = bar(k);
        // The first bar's size serves for all three, since `layout_bars` gives them equal sizes.
        // These highlights come after the black rectangle and so lie over it.
        gui.draw_texture(Rect{b.base_x, b.base_y, base1_width, base1_height}, eff_line);
    }
}

}  // namespace sl
