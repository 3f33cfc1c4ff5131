#include "foundation/screen_button.hpp"

#include <algorithm>

#include "foundation/screen_size.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui.hpp"

namespace sl {
namespace {
constexpr int start_up_frames = 5;
constexpr float held_scale = 1.1f;

bool ended(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; }
}  // namespace

const InputState& screen_button::input() const { return scene().engine().input; }

screen_button::screen_button(button_kind kind, bool pressed_look) : kind_(kind), pressed_look_(pressed_look) {}

void screen_button::update() {
    layout();
    if (blocked()) return;  // the look stays as it was
    handle_input();
}

void screen_button::on_gui(Gui& gui) { draw_button(gui); }

void screen_button::set_rect(float rx, float ry, float rw, float rh) {
    x = rx;
    y = ry;
    width = rw;
    height = rh;
    mask_x = x;
    mask_y = y;
    mask_width = width;
    mask_height = height;
}

void screen_button::block_on(std::string tag) { blocking_tags_.push_back(std::move(tag)); }

bool screen_button::blocked() const {
    return std::any_of(blocking_tags_.begin(), blocking_tags_.end(),
                       [this](const std::string& tag) { return scene().any_with_tag(tag); });
}

void screen_button::handle_input() {
    if (!count_start_up()) return;
    read_pointer();
    latch_touch();
    if (activate == 1) touch_path();
    pointer_path();
}

bool screen_button::count_start_up() {
    if (time < start_up_frames) ++time;
    return time == start_up_frames;
}

bool screen_button::past_start_up() const { return time >= start_up_frames; }

void screen_button::read_pointer() {
    mouse_x = input().pointer_x;
    mouse_y = static_cast<float>(screen_height(*this)) - input().pointer_y;
}

void screen_button::latch_touch() {
    const InputState& in = input();
    if (in.touches.empty()) {
        scale = 1;
        return;
    }
    // A finger already down when the button appeared is not a new touch.
    if (in.touches.front().phase == TouchPhase::Began) activate = 1;
}

void screen_button::touch_path() {
    if (kind_ == button_kind::hold) forget_lost_touches();
    const float h = static_cast<float>(screen_height(*this));
    // By index: press() may open a window, but never changes this frame's touches.
    for (i = 0; i < input().touch_count(); ++i) {
        const Touch t = input().touches[static_cast<std::size_t>(i)];
        touch_x = t.x;
        touch_y = h - t.y;
        on_touch(t);
    }
}

void screen_button::on_touch(const Touch& t) {
    if (kind_ == button_kind::click)
        click_touch(t);
    else
        hold_touch(t);
}

void screen_button::click_touch(const Touch& t) {
    if (!in_touch_area(touch_x, touch_y)) return;
    touched();
    if (t.phase == TouchPhase::Began) fire();
}

void screen_button::hold_touch(const Touch& t) {
    const bool inside = in_touch_area(touch_x, touch_y);
    if (inside) touched();
    if (t.phase == TouchPhase::Began && inside) {
        if (std::find(holding_.begin(), holding_.end(), t.id) == holding_.end()) holding_.push_back(t.id);
        press();
    } else if (ended(t)) {
        release_touch(t.id, inside);
    }
}

void screen_button::release_touch(int id, bool inside) {
    const auto it = std::find(holding_.begin(), holding_.end(), id);
    if (it != holding_.end()) {
        // The touch that pressed the button lets go, wherever it is now.
        holding_.erase(it);
        if (holding_.empty()) pressup();
    } else if (inside && holding_.empty()) {
        // A touch ending on the button clears a flag none of its touches holds
        // (one left on by an earlier scene).
        pressup();
    }
}

void screen_button::forget_lost_touches() {
    // A touch that ended while the button was blocked is gone without an end phase.
    const auto& touches = input().touches;
    const auto lost = std::erase_if(holding_, [&touches](int id) {
        return std::none_of(touches.begin(), touches.end(), [id](const Touch& t) { return t.id == id; });
    });
    if (lost > 0 && holding_.empty()) pressup();
}

void screen_button::pointer_path() {
    if (kind_ == button_kind::hold) {
        hover_look();
        return;
    }
    if (!pointer_over()) {
        scale = 1;
        return;
    }
    if (pressed_look_) scale = input().pointer_held ? held_scale : hover_scale;
    if (input().pointer_down) fire();
}

void screen_button::hover_look() {
    if (!pointer_over())
        scale = 1;
    else if (pressed_look_)
        scale = hover_scale;
}

bool screen_button::in_touch_area(float gx, float gy) const {
    return Rect{mask_x, mask_y, mask_width, mask_height}.contains_strict(gx, gy);
}

bool screen_button::pointer_over() const { return rect().contains_strict(mouse_x, mouse_y); }

void screen_button::touched() {
    if (pressed_look_) scale = held_scale;
    Log::info("pressed");
}

void screen_button::fire() {
    // On a touch screen one tap arrives as a touch and as the pointer.
    const long long frame = scene().engine().time.frame_count;
    if (pressed_frame_ == frame) return;
    pressed_frame_ = frame;
    press();
}

void screen_button::apply_pressed_look(Gui& gui) const {
    gui.scale_about_pivot(scale, scale, x + width / 2, y + height / 2);
}

void screen_button::draw_button(Gui& gui) const {
    apply_pressed_look(gui);
    gui.draw_texture(rect(), button_image);
}

}  // namespace sl
