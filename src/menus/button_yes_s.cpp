/*
 * Places YES with its left edge 1.5 sides left of the middle: w 800 and a 60 give x 310.
 */
#include "menus/button_yes_s.hpp"

namespace sl {

void button_yes_s::place(int w, int h, int a) {
    const float fa = static_cast<float>(a);
    set_rect(static_cast<float>(w / 2) - 1.5f * fa, 0.615f * static_cast<float>(h), fa, fa);
}

}  // namespace sl
