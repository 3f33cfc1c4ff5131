/*
 * Draws one label and takes the update_lang message from the language badges. The text is picked
 * again on each draw, so a new language shows without further work.
 */
#include "menus/language_text_s.hpp"

#include "foundation/screen_size.hpp"
#include "foundation/text_size.hpp"
#include "platform/gui/gui.hpp"

namespace sl {

void language_text_s::on_gui(Gui& gui) {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    scale_text(gui, h, font_size, 0, h);
    gui.label(Rect{0, 0, w, h}, label(), font);
}

const MessageTable& language_text_s::messages() const {
    static const MessageTable table{update_lang_entry<language_text_s>()};
    return table;
}

}  // namespace sl
