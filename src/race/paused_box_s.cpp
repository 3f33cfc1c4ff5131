/*
 * Draws the centred pause box and undoes the pause in press, which both a click and the P key
 * reach. It removes the tagged windows first, then restarts time and has each pause_s restore its
 * sounds.
 */
#include "race/paused_box_s.hpp"

#include "foundation/screen_size.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui.hpp"
#include "race/pause_s.hpp"

namespace sl {

paused_box_s::paused_box_s() : screen_button(button_kind::click, true) {}

void paused_box_s::start() {
    read_language();
    layout();
}

void paused_box_s::layout() {
    const int w = screen_width(), h = screen_height();
    // Both sides come from the height alone: 1000 gives a box of 500 by 160 on a screen of any
    // width.
    const float bw = static_cast<float>(h) * 0.5f, bh = static_cast<float>(h) * 0.16f;
    set_rect(static_cast<float>(w / 2) - bw / 2, static_cast<float>(h / 2) - bh / 2, bw, bh);
}

void paused_box_s::update() {
    screen_button::update();
    if (scene().engine().input.down(Key::P)) press();
}

void paused_box_s::press() {
    Scene& s = scene();
    // A click and the key can both arrive in one frame; the second call stops here once the box is
    // destroyed.
    if (object().destroyed()) return;
    for (Object* o : s.find_all_with_tag("tag_options")) s.destroy(*o);
    scene().engine().time.time_scale = 1;
    for (pause_s* p : s.find_all<pause_s>()) p->restore_volumes();
}

void paused_box_s::on_gui(Gui& gui) {
    gui.depth = -1200;
    draw_button(gui);
    font.size = height * 0.45f;
    font.align = Align::MiddleCenter;
    gui.label(rect(), text(), font);
}

}  // namespace sl
