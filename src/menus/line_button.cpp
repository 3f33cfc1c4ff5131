#include "menus/line_button.hpp"

#include "foundation/screen_size.hpp"
#include "foundation/text_size.hpp"
#include "platform/gui/gui.hpp"

namespace sl {

line_button::line_button() {
    block_on("tag_options");
    block_on("tag_message");
}

void line_button::update() {
    read_language_once();
    screen_button::update();
}

void line_button::layout() {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    const float bh = 0.076f * h;
    set_rect(-0.05f * w, 0.265f * h + bh * static_cast<float>(line_number), 6 * bh, bh);
}

void line_button::on_gui(Gui& gui) {
    const float w = static_cast<float>(screen_width(*this));
    gui.depth = -500;
    gui.color = Color{1, 1, 1, 0.85f};
    draw_button(gui);
    const float text_x = x + width / 2.5f;
    scale_text(gui, w, size, text_x, y + height / 2);
    gui.color = Color{1, 1, 1, 1};
    gui.shadowed_label(Rect{text_x, y, width, height}, label(), font, font2);
}

const MessageTable& line_button::messages() const {
    static const MessageTable table{update_lang_entry<line_button>()};
    return table;
}

}  // namespace sl
