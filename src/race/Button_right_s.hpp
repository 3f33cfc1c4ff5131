/*
 * A hold_button for steering right; isPress refers to the touch flag inside held_flags, so it is
 * no separate copy.
 */
#pragma once
#include "race/hold_button.hpp"

namespace sl {

// Steer right.
class Button_right_s : public hold_button {
public:
    static inline bool& isPress = held_flags::flag(input_source::touch, control::right);
    Texture image_left;

    Button_right_s();
    void place() override;
    void on_gui(Gui& gui) override;
};

}  // namespace sl
