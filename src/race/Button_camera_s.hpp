#pragma once
#include "race/hold_button.hpp"

namespace sl {

// Switches the race camera view.
class Button_camera_s : public hold_button {
public:
    static inline bool& isPress = held_flags::flag(input_source::touch, control::camera);
    Texture image_left;

    Button_camera_s();
    void place() override;
    void on_gui(Gui& gui) override;
};

}  // namespace sl
