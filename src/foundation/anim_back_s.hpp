#pragma once
#include "platform/core/behaviour.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

// Animated menu background: the picture, a pulsing zoomed copy of it and a
// turning ring.
class anim_back_s : public Behaviour {
public:
    Texture image{"ui/menu_back"};
    Texture round{"ui/menu_round"};
    float scale = 1;
    float alpha = 0;
    float x = 0, y = 0, width = 0, height = 0;
    float round_scale = 1;
    float round_alpha = 0;
    float angle = 0;
    int rel1 = 490;
    int rel2 = 390;

    void start() override;
    void update() override;
    void fixed_update() override;
    void on_gui(Gui& gui) override;
};

}  // namespace sl
