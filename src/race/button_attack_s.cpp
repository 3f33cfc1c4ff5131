/*
 * Feeds gauge_button with the car's remaining shots and handles the two scenes where weapons are
 * banned. There allow_weapon drops to 0, which fades the button, hides its hint and makes the
 * first new press show a banner.
 */
#include "race/button_attack_s.hpp"

#include "foundation/screen_size.hpp"
#include "platform/core/scene.hpp"
#include "race/player_car_s.hpp"
#include "race/race_banner.hpp"

namespace sl {

button_attack_s::button_attack_s() : gauge_button(control::attack, true) {}

void button_attack_s::start() {
    gauge_button::start();
    if (scene().name() == "scene7" || scene().name() == "scene13") allow_weapon = 0;
}

void button_attack_s::place() {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    place_at(w - 0.2f * h - 0.02f * h);
}

void button_attack_s::update() {
    gauge_button::update();
    const bool held = held_flags::held(control::attack);
    // Only a change from released to held counts. As was_held_ begins true, a press carried into
    // the race must be let go first.
    if (held && !was_held_ && allow_weapon == 0 && !told_banned_) {
        told_banned_ = true;
        show_banner(scene(), pick<std::string>("WEAPONS ARE BANNED HERE", "本赛事禁止使用武器"));
    }
    was_held_ = held;
}

float button_attack_s::read_value(const sl::player_car_s& car) const { return static_cast<float>(car.shot); }

bool button_attack_s::hint_pulses(const sl::player_car_s& car) const {
    return static_cast<bool>(car.closed_enemy) && car.shot > 0;
}

}  // namespace sl
