#include "race/Button_right_s.hpp"

#include "foundation/screen_size.hpp"

namespace sl {

Button_right_s::Button_right_s() : hold_button({.target = control::right}) {}

void Button_right_s::place() {
    const float h = static_cast<float>(screen_height());
    one_pix = 0.02f * h;
    const float side = 0.2f * h;
    set_rect(side + 2 * one_pix, h - side - one_pix, side, side);
}

void Button_right_s::on_gui(Gui& gui) { draw_picture(gui, image_left); }

}  // namespace sl
