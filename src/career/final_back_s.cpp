/*
 * Covers the whole screen with one picture, chosen by pick() between `back` and `back_rus`.
 */
#include "career/final_back_s.hpp"

#include "foundation/screen_size.hpp"
#include "platform/gui/gui.hpp"

namespace sl {

void final_back_s::on_gui(Gui& gui) {
    gui.depth = 0;
    gui.draw_texture(Rect{0, 0, static_cast<float>(screen_width(*this)), static_cast<float>(screen_height(*this))},
                     pick(back, back_rus));
}

}  // namespace sl
