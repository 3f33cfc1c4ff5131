/*
 * Loads "scene_base" on a click or Escape. While an object tagged "tag_message" exists the button
 * is still laid out but takes neither, leaving input to the dialog.
 */
#include "career/button_to_menu_s.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"

namespace sl {

void button_to_menu_s::update() {
    layout();
    if (scene().any_with_tag("tag_message")) return;
    if (scene().engine().input.down(Key::Escape)) {
        press();
        return;
    }
    handle_input();
    if (pointer_over()) hint("MAIN MENU", "主菜单");
}

void button_to_menu_s::press() { scene().engine().load_scene("scene_base"); }

void button_to_menu_s::on_gui(Gui& gui) { draw_on_gear(gui, scale); }

}  // namespace sl
