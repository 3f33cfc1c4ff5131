#include "race/Button_left_s.hpp"

#include "foundation/screen_size.hpp"

namespace sl {

Button_left_s::Button_left_s() : hold_button({.target = control::left, .logs_flag = true}) {}

void Button_left_s::place() {
    const float h = static_cast<float>(screen_height());
    one_pix = 0.02f * h;
    const float side = 0.2f * h;
    set_rect(one_pix, h - side - one_pix, side, side);
}

void Button_left_s::on_gui(Gui& gui) { draw_picture(gui, image_left); }

}  // namespace sl
