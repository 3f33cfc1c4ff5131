#pragma once
#include "race/hold_button.hpp"

namespace sl {

// The shop's next-car button; the shop clears the flag once it has moved.
class Button_to_right : public hold_button {
public:
    static inline bool& isPress = held_flags::flag(input_source::touch, control::shop_right);
    Texture image_left;

    Button_to_right();
    void place() override;
    void on_gui(Gui& gui) override;
};

}  // namespace sl
