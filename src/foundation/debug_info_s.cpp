/*
 * Draws a fixed help text in a screen-sized label; no key is handled here.
 */
#include "foundation/debug_info_s.hpp"

#include "platform/gui/gui.hpp"

namespace sl {

void debug_info_s::on_gui(Gui& gui) {
    gui.label(Rect{0, 0, static_cast<float>(gui.width), static_cast<float>(gui.height)},
              "debug info:\nS+D+F11 = cheat mode\nS+D+F12 = clear memory", font);
}

}  // namespace sl
