#pragma once
#include "race/gauge_button.hpp"

namespace sl {

// The attack button: attacks left on its gauge, the Space hint while there
// is a target; drawn faded in the races that ban weapons, where the first
// attack press says so on the banner.
class button_attack_s : public gauge_button {
public:
    static inline bool& isPress = held_flags::flag(input_source::touch, control::attack);
    Texture spacebar_image, spacebar_image_rus;
    float spacebar_alpha = 0;
    int allow_weapon = 1;

    button_attack_s();
    void start() override;
    void update() override;
    void place() override;

protected:
    float read_value(const sl::player_car_s& car) const override;
    bool hint_pulses(const sl::player_car_s& car) const override;
    float& hint_alpha() override { return spacebar_alpha; }
    const Texture& hint_image() const override { return english() ? spacebar_image : spacebar_image_rus; }
    float opacity() const override { return allow_weapon == 0 ? 0.6f : 1.0f; }
    bool shows_hint() const override { return allow_weapon == 1; }

private:
    bool was_held_ = true;  // a press held from before the race is no new press
    bool told_banned_ = false;
};

}  // namespace sl
