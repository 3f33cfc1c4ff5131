/*
 * Places NO with its left edge half a side right of the middle: w 800 and a 60 give x 430.
 */
#include "menus/button_no_s.hpp"

namespace sl {

void button_no_s::place(int w, int h, int a) {
    const float fa = static_cast<float>(a);
    set_rect(static_cast<float>(w / 2) + 0.5f * fa, 0.615f * static_cast<float>(h), fa, fa);
}

}  // namespace sl
