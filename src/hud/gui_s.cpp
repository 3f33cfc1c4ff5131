/*
 * Runs the race screen from a step counter: fixed_update advances the start sequence, recomputes
 * the panel geometry and ranks the cars again, and on_gui draws what those steps left in the
 * shared fields. start must run first, because the opponent count it gathers sizes both the
 * ranking loop and the panel. Ranking goes through arr, a scratch copy of the cars' progress, into
 * places and place_cars, which the drawing reads row by row. Lap numbers arrive separately, as
 * messages.
 */
#include "hud/gui_s.hpp"

#include "foundation/scene_helpers.hpp"
#include "foundation/screen_size.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui.hpp"
#include "race/player_car_s.hpp"

namespace sl {
namespace {
constexpr int signal_gap = 100;  // steps between countdown signals
constexpr int start_step = 400;  // the start signal
// Marks an empty or already placed entry; it has to order below a default race_progress, or rank
// would place it.
constexpr race_progress left_ranking{-1, 0};
}  // namespace

const MessageTable& gui_s::messages() const {
    static const MessageTable table{
        {"set_max_lap", &gui_s::set_max_lap},
        {"add_lap", &gui_s::add_lap},
    };
    return table;
}

void gui_s::start() {
    read_language();
    total_enemy = gather_opponents(scene(), enemy_s);
    player_car_s = find_script<sl::player_car_s>(scene(), "player_car");
    back_width = 227.5f;
    back_height = 35;
}

void gui_s::fixed_update() {
    start_sequence();
    layout();
    rank();
}

void gui_s::start_sequence() {
    ++countdown_rel;
    // Signals 1 to 4 appear at steps 100, 200, 300 and 400, so the last one coincides with the
    // start message.
    if (countdown_rel % signal_gap == 0 && countdown_rel <= start_step) show_countdown(countdown_rel / signal_gap);
    if (countdown_rel == start_step) give_start_signal();
    // Looked at once, in the step after the start message went out; without a player car it is
    // skipped.
    if (countdown_rel == start_step + 1 && player_car_s && player_car_s->allow_speed_ef == 1) perfect_start();
}

void gui_s::show_countdown(int signal) {
    if (Object* copy = create_copy(scene(), countdown, Vec3(0), Quat(1, 0, 0, 0))) copy->send("set_number", signal);
}

void gui_s::give_start_signal() {
    if (player_car_s) player_car_s->object().send("start_race_now");
    for (race_entrant* e : scripts_with_tag<race_entrant>(scene(), "tag_enemy")) e->object().send("start_race_now");
}

void gui_s::perfect_start() {
    if (Object* border = create_copy(scene(), black_border, Vec3(0), Quat(1, 0, 0, 0))) border->send("set_fire");
    object().send("set_fast_text", pick<std::string>("PERFECT START!", "完美的起步!"));
}

void gui_s::layout() {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    one_pix = h * 0.02f;
    back_x = w - back_width - one_pix;
    back_y = one_pix;
    lap_x = back_x;
    lap_width = back_width;
    // The lap counter sits under the last row: with 5 opponents and rows 35 high it starts 210
    // below back_y, before scaling.
    lap_y = back_y + back_height * static_cast<float>(total_enemy + 1);
    lap_height = back_width * 10;
    scale = h * 0.0017f;
}

const race_entrant* gui_s::entrant(int k) const {
    if (k < total_enemy) return enemy_s[static_cast<std::size_t>(k)].get();
    return player_car_s.get();
}

void gui_s::rank() {
    const int n = total_enemy + 1;
    for (int k = 0; k < n; ++k) {
        const race_entrant* e = entrant(k);
        arr[static_cast<std::size_t>(k)] = e ? e->progress() : left_ranking;
    }
    // One pass per place, best first; each pass looks for the highest value still left in arr.
    for (int p = 0; p < n; ++p) {
        point_count = race_progress{};
        int winner = -1;
        for (int k = 0; k < n; ++k) {
            const race_progress& v = arr[static_cast<std::size_t>(k)];
            if (v < point_count) continue;
            // Greater or equal: of equal values the later entry wins.
            point_count = v;
            winner = k;
        }
        if (winner < 0) continue;  // the place keeps the name it had
        // An empty slot holds left_ranking and does not win a pass, so car is not null here.
        const race_entrant* car = entrant(winner);
        places[static_cast<std::size_t>(p)] = car->driver_name;
        place_cars[static_cast<std::size_t>(p)] = car;
        for (auto& v : arr)
            if (v == point_count) v = left_ranking;
    }
}

std::string gui_s::row_text(int place) const {
    return "    " + std::to_string(place + 1) + ": " + places[static_cast<std::size_t>(place)];
}

std::string gui_s::lap_text() const {
    return pick<std::string>("LAP: ", "圈: ") + std::to_string(curr_lap) + "/" + std::to_string(max_lap);
}

void gui_s::on_gui(Gui& gui) {
    const float w = static_cast<float>(screen_width(*this));
    // The pivot is the panel's top right corner, so the margin to the screen edge stays one_pix
    // whatever the scale.
    gui.scale_about_pivot(scale, scale, w - one_pix, one_pix);
    for (int p = 0; p <= total_enemy; ++p) {
        const Rect row{back_x, back_y + static_cast<float>(p) * back_height, back_width, back_height};
        gui.draw_texture(row, text_back);
        curr_text = row_text(p);
        gui.label(Rect{row.x + 2, row.y + 2, row.width, row.height}, curr_text, font_shadow);
        TextStyle style = font;
        // Compared by object, not by name, so an opponent sharing the player's name is not
        // coloured.
        if (place_cars[static_cast<std::size_t>(p)] == player_car_s.get()) style.color = player_color;
        gui.label(row, curr_text, style);
    }
    gui.shadowed_label(Rect{lap_x, lap_y, lap_width, lap_height}, lap_text(), lap_font, lap_font_shadow);
}

}  // namespace sl
