/*
 * Draws the menu picture and the title over it, both stretched to the screen, with the title
 * chosen by the language last copied from the profile.
 */
#include "foundation/base_menu_back_s.hpp"

#include "platform/gui/gui.hpp"

namespace sl {

void base_menu_back_s::start() { read_language(); }

// The first frame sees what variables_s wrote at creation.
void base_menu_back_s::update() { read_language_once(); }

void base_menu_back_s::on_gui(Gui& gui) {
    const Rect screen{0, 0, static_cast<float>(gui.width), static_cast<float>(gui.height)};
    gui.depth = 1000;
    gui.draw_texture(screen, back);
    gui.draw_texture(screen, pick(title_eng, title_rus));
}

const MessageTable& base_menu_back_s::messages() const {
    // Built on the first call and shared by every instance.
    static const MessageTable table{update_lang_entry<base_menu_back_s>()};
    return table;
}

}  // namespace sl
