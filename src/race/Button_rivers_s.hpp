#pragma once
#include "race/hold_button.hpp"

namespace sl {

// Reverse and brake: placed once at creation; a message dialog blocks it.
class Button_rivers_s : public hold_button {
public:
    static inline bool& isPress = held_flags::flag(input_source::touch, control::reverse);

    Button_rivers_s();
    void place() override;
};

}  // namespace sl
