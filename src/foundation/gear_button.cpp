/*
 * Places a square button relative to the screen's centre, turns its gear in fixed steps while
 * hovered, and draws both.
 */
#include "foundation/gear_button.hpp"

#include <string>

#include "foundation/gear_face.hpp"
#include "foundation/scene_helpers.hpp"
#include "foundation/screen_size.hpp"
#include "platform/gui/gui.hpp"

namespace sl {

void gear_button::layout() {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    const float side = h * 0.18f;
    // On a screen 1000 high the side is 180, so column 1 starts 180 right of the centre.
    set_rect(w / 2 + column_ * side, h / 2 - side / 2 + row_ * side, side, side);
}

void gear_button::fixed_update() {
    if (hover_shown()) angle -= turn_per_step_;
}

void gear_button::hint(const char* eng, const char* chi) {
    send_to(scene(), "button_info", "set_text", pick<std::string>(eng, chi));
}

void gear_button::draw_on_gear(Gui& gui, float face) const {
    // This resets the matrix, so the face scaling below starts clean; that scaling stays set on
    // return.
    draw_gear(gui, rect(), angle, gear);
    scale_about_centre(gui, face, rect());
    gui.draw_texture(rect(), button_image);
}

}  // namespace sl
