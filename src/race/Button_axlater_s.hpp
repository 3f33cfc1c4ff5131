#pragma once
#include "race/hold_button.hpp"

namespace sl {

// The accelerator: placed once at creation; a message dialog blocks it.
class Button_axlater_s : public hold_button {
public:
    static inline bool& isPress = held_flags::flag(input_source::touch, control::accelerate);

    Button_axlater_s();
    void place() override;
};

}  // namespace sl
