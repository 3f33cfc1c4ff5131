/*
 * Runs a draggable scroll bar by polling the mouse and the touches in each fixed step. The knob's
 * position is first derived from `value`, then moved by a drag if one is active, and finally read
 * back into `value`. `me_enabled` marks a running drag and `touch_id_` tells which finger owns it,
 * with -1 standing for the mouse.
 */
#include "career/slidebar_base_s.hpp"

#include "foundation/clamped_read.hpp"
#include "foundation/screen_size.hpp"
#include "foundation/slider_knob.hpp"
#include "platform/core/engine.hpp"
#include "platform/gui/gui.hpp"
#include "platform/store/profile_store.hpp"

namespace sl {
namespace {
const Touch* find_touch(const InputState& in, int id) {
    for (const Touch& t : in.touches)
        if (t.id == id) return &t;
    return nullptr;
}

bool ended(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; }
}  // namespace

const InputState& slidebar_base_s::input() const { return scene().engine().input; }

void slidebar_base_s::start() { value = clamped_float("slider_value", 0, 1); }

void slidebar_base_s::fixed_update() {
    // The layout must come first: grab() and drag() use its bounds, and a drag overrides the knob
    // position it sets.
    layout();
    grab();
    drag();
    release();
    read_value();
}

void slidebar_base_s::layout() {
    const float h = static_cast<float>(screen_height(*this));
    // Place and size all derive from the screen height, so the bar keeps its proportions on any
    // screen width.
    x = h * x_koeff;
    y = h * y_koeff;
    const float length = h * width_koeff, thickness = h * height_koeff;
    width = vertical ? thickness : length;
    height = vertical ? length : thickness;
    button_width = button_height = knob_share * length;
    min_x = x;
    max_x = x + width;
    if (vertical) {
        button_x = x;
        min_y = y;
        max_y = y + height;
        // The knob travels the bar's length less its own side: a bar 400 long has a knob of 52, so
        // value 0.5 puts it 174 below the top.
        button_y = y + value * (height - button_height);
    } else {
        button_y = y;
        button_x = x + value * (width - button_width);
    }
}

void slidebar_base_s::grab() {
    const float h = static_cast<float>(screen_height(*this));
    // Pointer and touch y count from the bottom of the screen and the layout from the top, hence h
    // - py. Points exactly on the border are outside.
    const auto inside = [&](float px, float py) { return min_x < px && px < max_x && y < h - py && h - py < y + height; };
    if (input().pointer_down && inside(input().pointer_x, input().pointer_y)) {
        me_enabled = 1;
        touch_id_ = -1;
    }
    // Checked after the mouse, so a new touch on the bar takes the drag over; if several begin at
    // once, the last one in the list gets it.
    for (const Touch& t : input().touches)
        if (t.phase == TouchPhase::Began && inside(t.x, t.y)) {
            me_enabled = 1;
            touch_id_ = t.id;
        }
}

void slidebar_base_s::drag() {
    if (me_enabled != 1) return;
    if (touch_id_ >= 0) {
        const Touch* t = find_touch(input(), touch_id_);
        if (!t) return;
        mouse_x = t->x;
        mouse_y = t->y;
    } else {
        mouse_x = input().pointer_x;
        mouse_y = input().pointer_y;
    }
    const float h = static_cast<float>(screen_height(*this));
    // Subtracting half the knob's side centres it under the pointer, and the bounds passed to
    // knob_stop are those of the track.
    if (vertical)
        button_y = knob_stop(h - mouse_y - button_height / 2, min_y, max_y, button_height);
    else
        button_x = knob_stop(mouse_x - button_width / 2, min_x, max_x, button_width);
}

void slidebar_base_s::release() {
    bool up = input().pointer_up && touch_id_ < 0;
    if (touch_id_ >= 0) {
        const Touch* t = find_touch(input(), touch_id_);
        // A finger no longer in the list counts as lifted; otherwise the drag would never end.
        up = !t || ended(*t);
    }
    if (!up) return;
    profile().set_float("slider_value", value);
    me_enabled = 0;
    touch_id_ = -1;
}

void slidebar_base_s::read_value() {
    value = vertical ? knob_value(button_y, min_y, max_y, button_width, value)
                     : knob_value(button_x, min_x, max_x, button_width, value);
}

void slidebar_base_s::draw_bar(Gui& gui) const {
    gui.draw_texture(track(), vertical ? slide_back_horizontal : slide_back_vertical);
    gui.draw_texture(knob(), slide_button);
}

void slidebar_base_s::on_gui(Gui& gui) { draw_bar(gui); }

}  // namespace sl
