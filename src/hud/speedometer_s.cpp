/*
 * Turns the player's speed into a needle angle and draws the dial with the needle over it. Each
 * fixed step lays the dial out, then picks the racing or the revving angle by start_race; angle,
 * my_color and rand carry the result to on_gui. Without a player car the dial is still placed, but
 * its angle and colour stay as they were.
 */
#include "hud/speedometer_s.hpp"

#include <algorithm>

#include "foundation/scene_helpers.hpp"
#include "foundation/screen_size.hpp"
#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui.hpp"
#include "race/player_car_s.hpp"

namespace sl {
namespace {
constexpr Color white{1, 1, 1, 1};

Color blend(const Color& a, const Color& b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

float speedometer_s::racing_angle(float speed, float add_speed) {
    // A speed of 0.4 with no bonus gives 45 + 90 = 135 degrees; a negative sum rests at 45.
    return std::max(rest_angle + (speed + add_speed) * 225, rest_angle);
}

float speedometer_s::revving_angle(float first_speed) { return std::max(rest_angle + first_speed * 255, rest_angle); }

void speedometer_s::start() { car_s = find_script<player_car_s>(scene(), "player_car"); }

void speedometer_s::layout() {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    one_pix = h * 0.02f;
    width = height = h * 0.33f;
    x = w - width - one_pix;
    y = h - height - one_pix;
    default_angle = rest_angle;
    arrow_height = height * 0.5f;
    arrow_width = arrow_height / 6;
    arrow_x = x + width * 0.5f - arrow_width * 0.5f;
    arrow_y = y + height * 0.5f - one_pix;
}

void speedometer_s::rev_limit_tremble() {
    // The caller computes angle afresh each step, so it only wavers by up to 2 degrees, whereas
    // the tint builds up: green goes 1, 0.95, 0.905.
    angle = angle - 2 + Random::value() * 4;
    my_color = blend(my_color, col_red, 0.1f);
    rand = Random::value() * 4 - 2;
}

void speedometer_s::fixed_update() {
    layout();
    if (!car_s) return;
    const player_car_s& car = *car_s;
    if (car.start_race == 1) {
        angle = racing_angle(car.speed, car.add_speed);
        my_color = white;
        rand = 0;
        return;
    }
    angle = revving_angle(car.first_speed);
    if (car.first_speed == car.base_max_speed) {
        rev_limit_tremble();
    } else {
        rand = 0;
        my_color = white;
    }
}

void speedometer_s::on_gui(Gui& gui) {
    gui.color = my_color;
    gui.draw_texture(Rect{x + rand, y + rand, width, height}, back_image);
    // Set after the dial is drawn, so that only the needle turns.
    gui.rotate_about_pivot(angle, x + width * 0.5f, y + height * 0.5f);
    gui.draw_texture(Rect{arrow_x + rand, arrow_y + rand, arrow_width, arrow_height}, arrow_image);
}

}  // namespace sl
