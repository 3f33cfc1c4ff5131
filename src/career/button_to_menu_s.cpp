#include "career/button_to_menu_s.hpp"

#include "foundation/gear_face.hpp"
#include "foundation/screen_size.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui.hpp"
#include "foundation/scene_helpers.hpp"

namespace sl {
namespace {
constexpr float hover_scale = 1.05f;
constexpr float gear_per_step = 0.2f;
}  // namespace

void button_to_menu_s::layout() {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    const float side = h * 0.18f;
    set_rect(w / 2 - side / 2, h / 2 - side / 2 + side, side, side);
}

void button_to_menu_s::update() {
    layout();
    if (scene().any_with_tag("tag_message")) return;
    if (scene().engine().input.down(Key::Escape)) {
        press();
        return;
    }
    handle_input();
    if (pointer_over()) send_to(scene(), "button_info", "set_text", pick<std::string>("MAIN MENU", "主菜单"));
}

void button_to_menu_s::press() { scene().engine().load_scene("scene_base"); }

void button_to_menu_s::fixed_update() {
    if (scale == hover_scale) angle -= gear_per_step;
}

void button_to_menu_s::on_gui(Gui& gui) {
    draw_gear(gui, rect(), angle, gear);
    draw_button(gui);
}

}  // namespace sl
