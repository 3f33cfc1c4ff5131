#pragma once
#include "platform/core/behaviour.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

// A ring turning slowly behind the middle of a screen.
class round_back_s : public Behaviour {
public:
    Texture round;
    float x = 0, y = 0, width = 0, height = 0;
    float angle = 0;

    void update() override;
    void on_gui(Gui& gui) override;
};

}  // namespace sl
