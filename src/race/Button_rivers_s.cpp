/*
 * Sets up the reverse button and places it by the screen height, so it stays square on wide
 * screens.
 */
#include "race/Button_rivers_s.hpp"

#include "foundation/screen_size.hpp"

namespace sl {

Button_rivers_s::Button_rivers_s()
    : hold_button({.target = control::reverse,
                   .pressed_look = true,
                   .blocked_by_message = true,
                   .follows_screen = false}) {}

void Button_rivers_s::place() {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    // On a 1000 x 500 screen this is 10, the side is 75 and the corner lands at (675, 400).
    one_pix = 0.02f * h;
    const float side = 0.15f * h;
    set_rect(w - side - 25 * one_pix, h - 10 * one_pix, side, side);
}

}  // namespace sl
