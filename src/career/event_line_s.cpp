/*
 * Draws one row of the event list and reports presses on it to the list controller. The controller
 * assigns the row's event through "set_line" and writes `selected`, so a row keeps its place on
 * screen while its event changes with scrolling. update() handles placing, input and the padlock,
 * while fixed_update() runs the fade-in and then the highlight's pulse.
 */
#include "career/event_line_s.hpp"

#include "career/event_line_controller_s.hpp"
#include "foundation/screen_size.hpp"
#include "foundation/text_size.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui.hpp"
#include "platform/store/profile_store.hpp"
#include "foundation/scene_helpers.hpp"

namespace sl {
namespace {
constexpr float fade_in_per_step = 0.01f;
constexpr float pulse_per_step = 0.1f;
// The highlight brightens for nine steps to about 0.9 and then dims; at step 20 both counters
// restart from 0, so float error does not build up.
constexpr int pulse_half = 10, pulse_period = 20;
constexpr double click_seconds = 1;
}  // namespace

const MessageTable& event_line_s::messages() const {
    static const MessageTable table{{"set_line", &event_line_s::set_line}};
    return table;
}

event_line_s::event_line_s() { block_on("tag_message"); }

void event_line_s::start() {
    size = 2000;
    line_controller_s = find_script<event_line_controller_s>(scene(), "event_lines");
    event_open = profile().get_int("event_open");
    sound_value = profile().get_float("sound_value") / 100;
    language = profile().get_text("language");
}

void event_line_s::layout() {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    const float rh = h * 0.076f;
    // Rows are stacked without gaps: on a screen 1000 high each is 76 tall, and row 2 starts at
    // 265 + 152 = 417.
    set_rect(w * 0.015f, h * 0.265f + rh * line_number, 5 * rh, rh);
    lock_height = height;
    // The row is five times as wide as high, so a fifth of its width makes the padlock square.
    // Placing it 1.5 widths from the right edge leaves half a width free.
    lock_width = width / 5;
    lock_x = x + width - 1.5f * lock_width;
    lock_y = y;
}

void event_line_s::update() {
    if (blocked()) return;
    layout();
    handle_input();
    // Compared on every update because scrolling gives the row another event.
    locked = event_open < curr_event ? 1 : 0;
}

void event_line_s::fixed_update() {
    if (scene().any_with_tag("tag_message")) return;
    if (alpha < 1) {
        alpha += fade_in_per_step;
        return;
    }
    ++alpha_rel;
    alpha2 += alpha_rel < pulse_half ? pulse_per_step : -pulse_per_step;
    if (alpha_rel >= pulse_period) {
        alpha_rel = 0;
        alpha2 = 0;
    }
}

// A locked row can be selected too; the controller's panel then shows the blocked notice.
void event_line_s::press() {
    if (Object* s = create_sound(scene(), sound_click, Vec3(0), Quat(1, 0, 0, 0), nullptr, sound_value, click_seconds))
        my_sound_click = s->ref();
    if (!line_controller_s) return;
    // The selection must be set before "change" is sent, because the texts are rebuilt with the
    // records of `selected_line`.
    line_controller_s->selected_line = curr_event;
    line_controller_s->object().send("change");
    send_to(scene(), "button_start", "show_ef");
}

std::string event_line_s::row_text() const {
    return (language == "eng" ? "Event: " : "比赛轨道: ") + std::to_string(curr_event + 1);
}

void event_line_s::on_gui(Gui& gui) {
    gui.color = Color{0.9f, 0.9f, 0.9f, alpha};
    apply_pressed_look(gui);
    gui.draw_texture(rect(), button_image);
    if (selected == 1) {
        gui.color = Color{1, 1, 1, alpha2};
        gui.draw_texture(rect(), ef_image);
        // Keeps the pulse's alpha from carrying over to the label.
        gui.color = Color{};
    }
    scale_text(gui, static_cast<float>(screen_width(*this)), size, x + width / 2, y + height / 2);
    gui.shadowed_label(rect(), row_text(), font, font2);
    if (locked == 1) {
        // Drops the text scaling, since the padlock's rectangle is already in screen pixels.
        gui.reset_matrix();
        gui.draw_texture(Rect{lock_x, lock_y, lock_width, lock_height}, lock_image);
    }
}

}  // namespace sl
