#include "race/Button_camera_s.hpp"

#include "foundation/screen_size.hpp"

namespace sl {

Button_camera_s::Button_camera_s() : hold_button({.target = control::camera, .logs_flag = true}) {}

void Button_camera_s::place() {
    const float h = static_cast<float>(screen_height());
    one_pix = 0.1f * h;
    const float side = 0.1f * h;
    set_rect(0.1f * h + 10 * one_pix, 0.1f * h - one_pix, side, side);
}

void Button_camera_s::on_gui(Gui& gui) { draw_picture(gui, image_left); }

}  // namespace sl
