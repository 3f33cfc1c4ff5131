/*
 * Turns touches and a mouse press on the button into one flag in the touch layer of the held
 * flags. press and pressup set and drop it, pointer_path does the same for the mouse, and
 * mouse_holding_ keeps a lifted finger from releasing what the mouse still holds. update also
 * drops a flag that no touch or mouse button can be holding any more.
 */
#include "race/hold_button.hpp"

#include "foundation/screen_size.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui.hpp"
#include "race/onscreen_controls.hpp"

namespace sl {
namespace {
constexpr float held_scale = 1.1f;
}

hold_button::hold_button(options o)
    : screen_button(button_kind::hold, o.pressed_look),
      target_(o.target),
      logs_flag_(o.logs_flag),
      blocked_by_message_(o.blocked_by_message),
      follows_screen_(o.follows_screen) {}

void hold_button::start() {
    if (blocked_by_message_) block_on("tag_message");
    place();
}

void hold_button::layout() {
    if (follows_screen_) place();
}

void hold_button::update() {
    screen_button::update();
    release_when_nothing_holds();
}

void hold_button::press() { set_flag(true); }

void hold_button::pressup() {
    if (!mouse_holding_) set_flag(false);
}

void hold_button::pointer_path() {
    screen_button::pointer_path();  // the hover look
    const InputState& in = scene().engine().input;
    if (in.pointer_down && pointer_over()) {
        mouse_holding_ = true;
        press();
    } else if (mouse_holding_ && !in.pointer_held) {
        // The release test ignores where the pointer is, so dragging off the button keeps the
        // control held. The flag stays on if a finger still holds the button.
        mouse_holding_ = false;
        if (holding_touches().empty()) set_flag(false);
    }
    // Set after the base class has applied its hover look, so the pressed scale wins.
    if (mouse_holding_ && shows_press() && pointer_over()) scale = held_scale;
}

void hold_button::place_in_top_bar(float slots) {
    const float h = static_cast<float>(screen_height(*this));
    one_pix = 0.1f * h;
    const float side = 0.1f * h;
    // With a height of 1000 and 2 slots the button is 100 wide at x = 300, and its top is at 0.
    set_rect(0.1f * h + slots * one_pix, 0.1f * h - one_pix, side, side);
}

void hold_button::place_in_steering_row(int column) {
    const float h = static_cast<float>(screen_height(*this));
    one_pix = 0.02f * h;
    const float side = 0.2f * h;
    // With a height of 1000 the side is 200 and the margin 20: the columns start at x = 20 and
    // 240, and the top is at 780.
    set_rect(column == 0 ? one_pix : side + 2 * one_pix, h - side - one_pix, side, side);
}

void hold_button::on_gui(Gui& gui) {
    fade(gui);
    screen_button::on_gui(gui);
}

// Repeated calls compound: two under one tint at visibility 0.5 leave a quarter of its alpha.
void hold_button::fade(Gui& gui) { gui.color.a *= onscreen_controls::alpha(); }

void hold_button::draw_picture(Gui& gui, const Texture& picture) const {
    fade(gui);
    apply_pressed_look(gui);
    gui.draw_texture(rect(), picture);
}

void hold_button::set_flag(bool on) {
    bool& flag = held_flags::flag(input_source::touch, target_);
    // An unchanged flag returns here, so the log gets a line per change and not per call.
    if (flag == on) return;
    flag = on;
    if (logs_flag_) Log::info(on ? "True" : "False");
}

void hold_button::release_when_nothing_holds() {
    // A flag left on by a button of an earlier scene: no finger and no mouse
    // button is down any more, so whatever held it has let go.
    if (!held_flags::flag(input_source::touch, target_)) return;
    const InputState& in = scene().engine().input;
    if (in.touches.empty() && !in.pointer_held) {
        mouse_holding_ = false;
        set_flag(false);
    }
}

}  // namespace sl
