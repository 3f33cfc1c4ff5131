/*
 * Declares a hold button whose isPress refers to the touch flag for left in held_flags, not a
 * copy.
 */
#pragma once
#include "race/hold_button.hpp"

namespace sl {

// Steer left.
class Button_left_s : public hold_button {
public:
    static inline bool& isPress = held_flags::flag(input_source::touch, control::left);
    Texture image_left;

    Button_left_s();
    void place() override;
    void on_gui(Gui& gui) override;
};

}  // namespace sl
