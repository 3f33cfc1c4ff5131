#pragma once
#include "platform/core/behaviour.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

// The money badge at the top right of the shop and garage screens.
class money_back_s : public Behaviour {
public:
    Texture button_image;
    TextStyle font, font_shadow;
    float money = 0;
    float size = 1000;
    float x = 0, y = 0, width = 0, height = 0;

    void start() override;
    void update() override;
    void on_gui(Gui& gui) override;
};

}  // namespace sl
