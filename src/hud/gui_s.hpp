#pragma once
#include <array>
#include <string>

#include "foundation/language_copy.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/templates.hpp"
#include "platform/gui/gui_types.hpp"
#include "race/race_entrant.hpp"
#include "race/race_standings.hpp"

namespace sl {

class player_car_s;

// The race HUD on "gui": the start sequence (countdown signals, the start
// message to every car, the flame border of a perfect start), the live
// ranking panel and the lap counter in the top right corner.
class gui_s : public race_standings, public language_copy {
public:
    TextStyle font, font_shadow;
    Color player_color{1, 1, 1, 1};  // the text colour of the player's own row
    TextStyle lap_font, lap_font_shadow;
    Texture text_back;
    Template countdown;
    Template black_border;

    Ref<sl::player_car_s> player_car_s;
    opponent_list enemy_s{};
    int total_enemy = 0;
    std::array<race_progress, 6> arr{};
    race_progress point_count;
    float back_x = 0, back_y = 0, back_width = 227.5f, back_height = 35;
    float scale = 1;
    float one_pix = 0;
    float lap_x = 0, lap_y = 0, lap_width = 0, lap_height = 0;
    std::string curr_text;

    void start() override;
    void fixed_update() override;
    void on_gui(Gui& gui) override;
    const MessageTable& messages() const override;

    void set_max_lap(int laps) { max_lap = laps; }
    void add_lap() { ++curr_lap; }

    void start_sequence();
    void layout();
    void rank();
    std::string row_text(int place) const;
    std::string lap_text() const;

private:
    void show_countdown(int signal);
    void give_start_signal();
    void perfect_start();
    const race_entrant* entrant(int k) const;  // opponents first, the player last
};

}  // namespace sl
