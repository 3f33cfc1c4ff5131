/*
 * Returns to "scene_missions" on a click or Escape, and requests an interstitial when it starts.
 * An object tagged "tag_message" blocks both inputs.
 */
#include "career/button_to_missions_s.hpp"

#include "ads/AdmobManager.hpp"
#include "foundation/screen_size.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui.hpp"

namespace sl {

void button_to_missions_s::start() {
    read_language();
    AdmobManager::request_interstitial_of_instance();
}

void button_to_missions_s::layout() {
    const float h = static_cast<float>(screen_height(*this));
    // At height 1000 the button is 100 high and 290 wide, at x about 64 and y -24, so its top edge
    // lies above the screen.
    const float bh = h * 0.1f, bw = 2.9f * bh;
    set_rect(bw / 4.5f, -h * 0.024f, bw, bh);
}

void button_to_missions_s::update() {
    if (scene().any_with_tag("tag_message")) return;
    if (scene().engine().input.down(Key::Escape)) {
        press();
        return;
    }
    layout();
    handle_input();
}

void button_to_missions_s::press() { scene().engine().load_scene("scene_missions"); }

void button_to_missions_s::on_gui(Gui& gui) {
    gui.color = Color{1, 1, 0.8f, 1};
    apply_pressed_look(gui);
    gui.draw_texture(rect(), pick(button_image, button_image_rus));
}

}  // namespace sl
