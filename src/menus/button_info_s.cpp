/*
 * Shows a text that set_text makes opaque, fixed_update fades and on_gui draws over its own
 * shadow.
 */
#include "menus/button_info_s.hpp"

#include <algorithm>

#include "foundation/screen_size.hpp"
#include "foundation/text_size.hpp"
#include "platform/gui/gui.hpp"

namespace sl {

void button_info_s::fixed_update() {
    x = 0;
    y = 0;
    width = static_cast<float>(screen_width(*this));
    height = static_cast<float>(screen_height(*this));
    if (alpha > 0) alpha -= 0.05f;
}

void button_info_s::on_gui(Gui& gui) {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    // The pivot is the middle of the screen once fixed_update has set height.
    scale_text(gui, h, font_size, w / 2, y + height / 2);
    // Repeated subtraction can leave alpha slightly below 0, hence the clamp.
    gui.color = Color{1, 1, 1, std::clamp(alpha, 0.0f, 1.0f)};
    gui.label(Rect{3, 3, w, h}, text, font2);
    gui.label(Rect{0, 0, w, h}, text, font);
}

const MessageTable& button_info_s::messages() const {
    static const MessageTable table{{"set_text", &button_info_s::set_text}};
    return table;
}

}  // namespace sl
