/*
 * Turns a click or a turn of the mouse wheel into a one-line scroll message for the event list.
 * The `kind` given at construction holds what differs between arrows, and the list switches the
 * picture on and off through "set_visible".
 */
#include "career/list_arrow.hpp"

#include "foundation/screen_size.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui.hpp"
#include "platform/store/profile_store.hpp"
#include "foundation/scene_helpers.hpp"

namespace sl {
namespace {
constexpr int sound_gap_steps = 10;
constexpr double click_seconds = 1;
}  // namespace

list_arrow::list_arrow(kind k) : kind_(k) { block_on("tag_message"); }

const MessageTable& list_arrow::messages() const {
    static const MessageTable table{{"set_visible", &list_arrow::set_visible}};
    return table;
}

void list_arrow::start() { sound_value = profile().get_float("sound_value") / 100; }

void list_arrow::layout() {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    const float ah = h * 0.08f;
    set_rect(w * 0.082f, h * kind_.y_share, 1.3f * ah, ah);
}

void list_arrow::update() {
    if (blocked()) return;
    layout();
    handle_input();
    const float wheel = scene().engine().input.wheel;
    // The product is positive only when the wheel turns in this arrow's direction: wheel -1 with
    // sign -1 gives 1 and presses it.
    if (wheel * static_cast<float>(kind_.wheel_sign) > 0) press();
}

void list_arrow::press() {
    // Sent even while the arrow is hidden; the list checks its own ends. Visibility and the gap of
    // more than ten fixed steps limit only the click sound, so fast wheel turns do not pile up
    // sounds.
    send_to(scene(), "event_lines", kind_.message);
    if (visible != 1 || sound_rel <= sound_gap_steps) return;
    sound_rel = 0;
    if (Object* s = create_sound(scene(), sound_click, Vec3(0), Quat(1, 0, 0, 0), nullptr, sound_value, click_seconds))
        my_sound_click = s->ref();
}

void list_arrow::on_gui(Gui& gui) {
    if (visible != 1) return;
    apply_pressed_look(gui);
    // Starting at the bottom edge with a negative height flips the picture upside down within the
    // same area.
    const Rect r = kind_.mirrored ? Rect{x, y + height, width, -height} : rect();
    gui.draw_texture(r, button_image);
}

}  // namespace sl
