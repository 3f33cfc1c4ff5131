/*
 * Spins a ring, 85 % of the screen height across, about the middle of the screen; the angle grows
 * per update, so its speed follows the frame rate.
 */
#include "career/round_back_s.hpp"

#include "foundation/screen_size.hpp"
#include "platform/gui/gui.hpp"

namespace sl {

void round_back_s::update() {
    const int w = screen_width(*this), h = screen_height(*this);
    width = height = static_cast<float>(h) * 0.85f;
    x = static_cast<float>(w / 2) - width / 2;
    y = static_cast<float>(h / 2) - height / 2;
    angle += 0.3f;  // per frame
}

void round_back_s::on_gui(Gui& gui) {
    gui.depth = 100;
    // The pivot uses the same whole-number halves as the placement in update(), so the ring turns
    // about its own centre without wobbling.
    gui.rotate_about_pivot(angle, static_cast<float>(screen_width(*this) / 2), static_cast<float>(screen_height(*this) / 2));
    gui.draw_texture(Rect{x, y, width, height}, round);
}

}  // namespace sl
