#pragma once
#include "race/gauge_button.hpp"

namespace sl {

// The nitro button: charges left on its gauge, the Shift hint while a charge
// can be fired in the race.
class button_nitro_s : public gauge_button {
public:
    static inline bool& isPress = held_flags::flag(input_source::touch, control::nitro);
    Texture shift_image, shift_image_rus;
    float shift_alpha = 0;

    button_nitro_s();
    void place() override;

protected:
    float read_value(const sl::player_car_s& car) const override;
    bool hint_pulses(const sl::player_car_s& car) const override;
    float& hint_alpha() override { return shift_alpha; }
    const Texture& hint_image() const override { return english() ? shift_image : shift_image_rus; }
};

}  // namespace sl
