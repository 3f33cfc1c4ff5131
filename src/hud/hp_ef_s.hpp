#pragma once
#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

// One fragment thrown off the health bar: it holds for 10 steps, then drifts
// left and fades over 20 and removes itself.
class hp_ef_s : public Behaviour {
public:
    Texture image1, image2;
    Texture curr_image;
    float x = 0, y = 0, width = 0, height = 0;
    float alpha = 1;
    float up = 0;    // pixels per step, downward positive
    float side = 0;  // pixels per step to the left
    int rel = 0;

    void start() override;
    void fixed_update() override;
    void on_gui(Gui& gui) override;
    const MessageTable& messages() const override;

    // x and y of the point, as a 3-vector whose z is unused.
    void set_coord(Vec3 point);
};

}  // namespace sl
