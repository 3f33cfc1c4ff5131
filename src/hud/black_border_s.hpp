#pragma once
#include "platform/core/behaviour.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

// Two full-width bands that close in from the top and the bottom of the
// screen and fade; after "set_fire" they are the flame border of a perfect
// start: both at once, 55 % of the height each, the top one hanging down.
class black_border_s : public Behaviour {
public:
    Texture image;
    Texture fire_image;
    float x = 0, y = 0, width = 0, height = 0;
    float x2 = 0, y2 = 0;
    int rel = 0;
    float alpha = 1;

    void start() override;
    void set_fire();
    void fixed_update() override;
    void on_gui(Gui& gui) override;
    const MessageTable& messages() const override;

    bool flame_mode() const { return !fire_image.empty() && image == fire_image; }
};

}  // namespace sl
