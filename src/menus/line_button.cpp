/*
 * Gives the main menu's line buttons their common frame: the constructor names the tags that block
 * input, update() sees to the language before the button logic runs, and on_gui() draws plate and
 * label.
 */
#include "menus/line_button.hpp"

#include "foundation/screen_size.hpp"

namespace sl {

line_button::line_button() : line_plate_button(1500) {
    block_on("tag_options");
    block_on("tag_message");
}

void line_button::update() {
    read_language_once();
    screen_button::update();
}

void line_button::layout() { place_in_row(-0.05f * static_cast<float>(screen_width(*this))); }

void line_button::on_gui(Gui& gui) {
    // A plate 500 wide at x -64 puts the label at x 136.
    const float text_x = x + width / 2.5f;
    draw_plate(gui, -500, 0.85f, text_x, Rect{text_x, y, width, height});
}

const MessageTable& line_button::messages() const {
    static const MessageTable table{update_lang_entry<line_button>()};
    return table;
}

}  // namespace sl
