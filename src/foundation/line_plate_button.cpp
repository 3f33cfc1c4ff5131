/*
 * Lays out a plate by its row number and draws it with its label.
 */
#include "foundation/line_plate_button.hpp"

#include "foundation/screen_size.hpp"
#include "foundation/text_size.hpp"
#include "platform/gui/gui.hpp"

namespace sl {

float line_plate_button::row_height() const { return 0.076f * static_cast<float>(screen_height(*this)); }

void line_plate_button::place_in_row(float left) {
    const float bh = row_height();
    set_rect(left, 0.265f * static_cast<float>(screen_height(*this)) + bh * static_cast<float>(line_number), 6 * bh, bh);
}

void line_plate_button::draw_plate(Gui& gui, float depth, float alpha, float text_x, const Rect& label_box) const {
    gui.depth = depth;
    gui.color = Color{1, 1, 1, alpha};
    draw_button(gui);
    // Set after the plate is drawn, so only the label is scaled.
    scale_text(gui, static_cast<float>(screen_width(*this)), size, text_x, y + height / 2);
    gui.color = Color{1, 1, 1, 1};
    gui.shadowed_label(label_box, label(), font, font2);
}

}  // namespace sl
