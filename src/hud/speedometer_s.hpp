#pragma once
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

class player_car_s;

// The speed dial in the bottom right corner. Racing, the needle shows the
// driving speed plus the sprint bonus; before the start it shows the engine
// revving, and at the rev limit needle and dial tremble and blush red.
class speedometer_s : public Behaviour {
public:
    static constexpr float rest_angle = 45;

    Texture back_image;
    Texture arrow_image;
    Ref<player_car_s> car_s;
    float x = 0, y = 0, width = 0, height = 0, one_pix = 0;
    float arrow_x = 0, arrow_y = 0, arrow_width = 0, arrow_height = 0;
    float default_angle = rest_angle;
    float angle = 0;  // degrees, clockwise from hanging straight down
    Color col_red{1, 0.5f, 0.5f, 1};
    Color my_color{0.5f, 1, 0.5f, 1};
    float rand = 0;

    void start() override;
    void fixed_update() override;
    void on_gui(Gui& gui) override;

    // Needle angles without the tremble: racing, and revving before the start.
    static float racing_angle(float speed, float add_speed);
    static float revving_angle(float first_speed);

private:
    void layout();
    void rev_limit_tremble();
};

}  // namespace sl
