/*
 * Feeds gauge_button with the car's nitro charges; the hint pulses only while a charge is left and
 * start_race is 1.
 */
#include "race/button_nitro_s.hpp"

#include "foundation/screen_size.hpp"
#include "race/player_car_s.hpp"

namespace sl {

button_nitro_s::button_nitro_s() : gauge_button(control::nitro, false) {}

void button_nitro_s::place() {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    // Two widths and two gaps from the right: 1000 x 500 gives 780, one slot left of the attack
    // button's 890.
    place_at(w - 2 * (0.2f * h) - 2 * (0.02f * h));
}

float button_nitro_s::read_value(const sl::player_car_s& car) const { return static_cast<float>(car.nitro_count); }

bool button_nitro_s::hint_pulses(const sl::player_car_s& car) const {
    return car.nitro_count > 0 && car.start_race == 1;
}

}  // namespace sl
