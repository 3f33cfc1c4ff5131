/*
 * Keeps a line button centred and handles its input while no message dialog blocks it.
 */
#include "foundation/centred_line_button.hpp"

#include "foundation/screen_size.hpp"

namespace sl {

centred_line_button::centred_line_button() : line_plate_button(2000) { block_on("tag_message"); }

void centred_line_button::update() {
    if (blocked()) return;  // the rectangle and the look stay as they were
    layout();
    handle_input();
}

// The row is six heights wide, so starting three heights left of the middle centres it.
void centred_line_button::layout() { place_in_row(static_cast<float>(screen_width(*this)) / 2 - 3 * row_height()); }

void centred_line_button::on_gui(Gui& gui) {
    draw_plate(gui, -1200, plate_alpha, static_cast<float>(screen_width(*this)) / 2, rect());
}

}  // namespace sl
