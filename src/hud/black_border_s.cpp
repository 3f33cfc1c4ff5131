/*
 * Drives two mirrored bands from one step counter, `rel`, which the fixed step advances and
 * drawing never touches. `start` places both bands just outside the screen, `fixed_update` moves
 * them in and then lowers the shared `alpha`, and the object destroys itself once that reaches 0.
 * "set_fire" swaps the image, which switches position, height and timing to the flame variant
 * without resetting `rel`.
 */
#include "hud/black_border_s.hpp"

#include "foundation/screen_size.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui.hpp"

namespace sl {

const MessageTable& black_border_s::messages() const {
    static const MessageTable table{{"set_fire", &black_border_s::set_fire}};
    return table;
}

void black_border_s::start() {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    width = w;
    height = h * 0.3f;
    y = -h * 0.3f;
    y2 = h;
    x = x2 = 0;
}

void black_border_s::set_fire() { image = fire_image; }

void black_border_s::fixed_update() {
    const float h = static_cast<float>(screen_height(*this));
    if (flame_mode()) height = h * 0.55f;
    ++rel;
    if (!flame_mode()) {
        if (rel < 100) {
            // Closes a tenth of the remaining gap per step: with h = 1000, y goes -300, -270, -243
            // towards 0.
            y -= y / 10;
            y2 -= (y2 - (h - height)) / 10;
        } else if (rel > 100) {
            alpha -= 0.1f;
        }
    } else {
        if (rel < 30) {
            y = 0;
            y2 = h - height;
        } else if (rel > 30) {
            alpha -= 0.05f;
        }
    }
    if (alpha <= 0) scene().destroy(object());
}

void black_border_s::on_gui(Gui& gui) {
    gui.color = Color{1, 1, 1, alpha};
    // The negative height starting from the lower edge flips the image while covering the same
    // area.
    if (flame_mode())
        gui.draw_texture(Rect{x, y + height, width, -height}, image);
    else
        gui.draw_texture(Rect{x, y, width, height}, image);
    gui.draw_texture(Rect{x2, y2, width, height}, image);
}

}  // namespace sl
