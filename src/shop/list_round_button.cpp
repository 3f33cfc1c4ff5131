/*
 * Runs the event list's round buttons: press() passes to the subclass's go() while allow is 1, and
 * go() may call open() to change scene.
 */
#include "shop/list_round_button.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"

namespace sl {

void list_round_button::start() {
    read_language();
    block_on("tag_message");
}

void list_round_button::update() {
    screen_button::update();
    if (!blocked() && time == 5 && pointer_over()) hint(hint_eng_, hint_chi_);
}

void list_round_button::on_gui(Gui& gui) { draw_on_gear(gui, 1.3f * scale); }

void list_round_button::press() {
    if (allow == 1) go();
}

void list_round_button::open(const std::string& scene_name) {
    // Cleared before the load, so another press cannot ask for a second scene.
    allow = 0;
    scene().engine().load_scene(scene_name);
}

}  // namespace sl
