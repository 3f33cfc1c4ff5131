#include "race/Button_pause_s.hpp"

#include "foundation/screen_size.hpp"

namespace sl {

Button_pause_s::Button_pause_s() : hold_button({.target = control::pause, .logs_flag = true}) {}

void Button_pause_s::place() {
    const float h = static_cast<float>(screen_height());
    one_pix = 0.1f * h;
    const float side = 0.1f * h;
    set_rect(0.1f * h + 8 * one_pix, 0.1f * h - one_pix, side, side);
}

void Button_pause_s::on_gui(Gui& gui) { draw_picture(gui, image_left); }

}  // namespace sl
