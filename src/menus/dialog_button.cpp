/*
 * Holds what the dialog's buttons share: layout() measures the screen and leaves the position to
 * place(), while press() sends answer() to the dialog registered through set_base.
 */
#include "menus/dialog_button.hpp"

#include "foundation/screen_size.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/gui/gui.hpp"

namespace sl {

// Integer division drops the remainder: a height of 768 gives 76.
int dialog_button::side() const { return screen_height(*this) / 10; }

void dialog_button::layout() { place(screen_width(*this), screen_height(*this), side()); }

void dialog_button::press() {
    // Time restarts before the dialog is checked, so a lost dialog does not leave the game
    // stopped.
    scene().engine().time.time_scale = 1;
    if (my_base)
        my_base->send("my_result", std::string(answer()));
    else
        Log::error(std::string("dialog button \"") + answer() + "\": no dialog to answer");
}

void dialog_button::on_gui(Gui& gui) {
    gui.depth = -2000;
    apply_pressed_look(gui);
    gui.draw_texture(rect(), picture());
}

const MessageTable& dialog_button::messages() const {
    static const MessageTable table{{"set_base", &dialog_button::set_base}};
    return table;
}

}  // namespace sl
