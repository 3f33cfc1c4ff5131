#pragma once
#include "race/hold_button.hpp"

namespace sl {

// Pauses the race (pause_s reads the flag).
class Button_pause_s : public hold_button {
public:
    static inline bool& isPress = held_flags::flag(input_source::touch, control::pause);
    Texture image_left;

    Button_pause_s();
    void place() override;
    void on_gui(Gui& gui) override;
};

}  // namespace sl
