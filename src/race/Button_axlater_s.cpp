/*
 * Sets up the accelerate button's options and sizes it from the screen height alone, so the width
 * only shifts it sideways.
 */
#include "race/Button_axlater_s.hpp"

#include "foundation/screen_size.hpp"

namespace sl {

Button_axlater_s::Button_axlater_s()
    : hold_button({.target = control::accelerate,
                   .pressed_look = true,
                   .blocked_by_message = true,
                   .follows_screen = false}) {}

void Button_axlater_s::place() {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    one_pix = 0.02f * h;
    const float bh = 0.2f * h;
    const float bw = bh * 0.5f;
    // At 1280x720 one_pix is 14.4, giving x 948.8, y 547.2 and a 72 by 144 rect.
    set_rect(w - bw - 18 * one_pix, h - 12 * one_pix, bw, bh);
}

}  // namespace sl
