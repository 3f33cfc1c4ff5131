#include "foundation/centred_line_button.hpp"

#include "foundation/screen_size.hpp"
#include "foundation/text_size.hpp"
#include "platform/gui/gui.hpp"

namespace sl {

centred_line_button::centred_line_button() { block_on("tag_message"); }

void centred_line_button::update() {
    if (blocked()) return;  // the rectangle and the look stay as they were
    layout();
    handle_input();
}

void centred_line_button::layout() {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    const float bh = 0.076f * h;
    set_rect(w / 2 - 3 * bh, 0.265f * h + bh * static_cast<float>(line_number), 6 * bh, bh);
}

void centred_line_button::on_gui(Gui& gui) {
    const float w = static_cast<float>(screen_width(*this));
    gui.depth = -1200;
    gui.color = Color{1, 1, 1, plate_alpha};
    draw_button(gui);
    scale_text(gui, w, size, w / 2, y + height / 2);
    gui.color = Color{1, 1, 1, 1};
    gui.shadowed_label(rect(), label(), font, font2);
}

}  // namespace sl
