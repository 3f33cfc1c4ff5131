/*
 * Scales and turns the GUI matrix about a button's centre, so pictures grow or rotate in place
 * while the button's rectangle stays unchanged.
 */
#include "foundation/gear_face.hpp"

#include "platform/gui/gui.hpp"

namespace sl {
namespace {
constexpr float gear_size = 1.7f;
}

void scale_about_centre(Gui& gui, float k, const Rect& r) {
    gui.scale_about_pivot(k, k, r.x + r.width / 2, r.y + r.height / 2);
}

void draw_gear(Gui& gui, const Rect& button, float angle, const Texture& gear) {
    gui.rotate_about_pivot(angle, button.x + button.width / 2, button.y + button.height / 2);
    scale_about_centre(gui, gear_size, button);
    gui.draw_texture(button, gear);
    gui.reset_matrix();
}

}  // namespace sl
