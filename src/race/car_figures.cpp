/*
 * Turns base figures and upgrade levels into racing figures: level bonuses first, then a cut of
 * the gains, then scaling. Figures such as armor and turn_speed are overwritten in place, so
 * compute must run once on fresh base values.
 */
#include "race/car_figures.hpp"

namespace sl {

void car_figures::compute(const car_levels& levels) {
    const float c = static_cast<float>(levels.car);
    // With max_speed 1, car 3 and engine 5 this is 1.375; the gain shrinks to 0.2325, and scaling
    // 1.2325 gives about 0.801.
    base_max_speed = max_speed + c * 0.1f + levels.engine * (max_speed * 0.15f / 10);
    const float h = hydraulics + c * 0.2f;
    hydraulics = h + levels.hydra * (h * 1.3f / 10);
    const float a = max_acceleration + c * 0.0005f;
    max_acceleration = a + levels.engine * (a * 0.3f / 10);
    const float s = skid_balance + c * 0.005f;
    skid_balance = s + levels.tire * (s * 0.4f / 10);
    const float r = armor + c * 0.4f;
    armor = r + levels.armor * (r * 1.3f / 10);
    // Only part of the gain over the base figures remains.
    new_s = (base_max_speed - max_speed) * 0.62f;
    // The gain is measured from a fixed 0.0045, not from the car's own starting acceleration.
    new_a = (max_acceleration - 0.0045f) * 0.75f;
    max_acceleration = new_a + 0.0045f;
    base_max_speed = max_speed + new_s;
    base_max_speed = base_max_speed * 0.65f;
    koeef_speed = 0.65f;
    skid_balance = skid_balance * 0.65f * 0.6f;
    max_acceleration = max_acceleration * 0.65f;
    turn_speed = turn_speed * 0.2275f;
}

car_levels first_race_levels() {
    return car_levels{.car = 3, .engine = 5, .tire = 5, .armor = 5, .hydra = 10, .weapon = 5, .nitro = 5};
}

}  // namespace sl
