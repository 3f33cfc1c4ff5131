#include "shop/list_round_button.hpp"

#include "foundation/gear_face.hpp"
#include "foundation/scene_helpers.hpp"
#include "foundation/screen_size.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui.hpp"

namespace sl {
namespace {
constexpr float hover_scale = 1.05f;
constexpr float gear_per_step = 0.2f;
constexpr float face_size = 1.3f;
}  // namespace

void list_round_button::start() {
    read_language();
    block_on("tag_message");
}

void list_round_button::layout() {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    const float side = 0.18f * h;
    set_rect(w / 2 + column_ * side, h / 2 - side / 2, side, side);
}

void list_round_button::update() {
    screen_button::update();
    if (!blocked() && time == 5 && pointer_over())
        send_to(scene(), "button_info", "set_text", pick<std::string>(hint_eng_, hint_chi_));
}

void list_round_button::fixed_update() {
    if (scale == hover_scale) angle -= gear_per_step;
}

void list_round_button::on_gui(Gui& gui) {
    draw_gear(gui, rect(), angle, gear);
    scale_about_centre(gui, face_size * scale, rect());
    gui.draw_texture(rect(), button_image);
}

void list_round_button::press() {
    if (allow == 1) go();
}

void list_round_button::open(const std::string& scene_name) {
    allow = 0;
    scene().engine().load_scene(scene_name);
}

}  // namespace sl
