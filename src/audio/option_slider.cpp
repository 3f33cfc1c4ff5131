/*
 * Runs a slider whose value and knob position are derived from each other in every frame. update()
 * places the knob from the value, lets a drag move it, then reads the value back from where the
 * knob ended up. That order matters: a drag before lay_out() would be overwritten. The two store
 * hooks sit on either side, so a subclass picks whether it saves the previous frame's value or the
 * new one.
 */
#include "audio/option_slider.hpp"

#include <algorithm>

#include "foundation/scene_helpers.hpp"
#include "foundation/screen_size.hpp"
#include "foundation/slider_knob.hpp"
#include "foundation/text_size.hpp"
#include "platform/core/engine.hpp"
#include "platform/gui/gui.hpp"

namespace sl {
namespace {
constexpr int step_limit = 10;
constexpr int label_from_step = 4;
constexpr float knob_share = 0.13f;
}  // namespace

void option_slider::start() {
    value = stored_value();
    font_size = 1000;
    read_language();
}

void option_slider::update() {
    step = std::min(step + 1, step_limit);
    send_to(scene(), "music_controller", "change_volume");
    store_before_layout();
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    lay_out(w, h);
    const InputState& in = scene().engine().input;
    const float gui_y = h - in.pointer_y;
    // A drag must begin strictly inside the track, but me_enabled then holds it until release,
    // even when the pointer leaves the track.
    if (in.pointer_down && min_x < in.pointer_x && in.pointer_x < max_x && y < gui_y && gui_y < y + height)
        me_enabled = 1;
    if (me_enabled == 1) drag(h);
    // Cleared after drag(), so the frame of the release still moves the knob.
    if (in.pointer_up) me_enabled = 0;
    read_value();
    store_after_value();
}

void option_slider::lay_out(float w, float h) {
    x = w * x_koeff;
    y = h * y_koeff;
    // A vertical track takes its length from height_koeff and its thickness from width_koeff.
    width = w * (vertical ? height_koeff : width_koeff);
    height = h * (vertical ? width_koeff : height_koeff);
    button_width = button_height = knob_share * (vertical ? height : width);
    min_x = x, max_x = x + width;
    min_y = y, max_y = y + height;
    // The knob's own size is taken off the travel, so it never sticks out: with x 100, width 200
    // and a knob of 26, value 0.5 gives 100 + 0.5 * 174 = 187, and value 1 ends at 300.
    button_x = vertical ? x : x + value * (width - button_width);
    button_y = vertical ? y + value * (height - button_height) : y;
}

void option_slider::drag(float h) {
    while_dragging();
    const InputState& in = scene().engine().input;
    const float side = button_width;
    if (vertical) {
        // Half the side is taken off so that the knob's middle, not its edge, follows the pointer.
        mouse_y = (h - in.pointer_y) - side / 2;
        button_y = knob_stop(mouse_y, min_y, max_y, side);
    } else {
        mouse_x = in.pointer_x - side / 2;
        button_x = knob_stop(mouse_x, min_x, max_x, side);
    }
}

void option_slider::read_value() {
    value = vertical ? knob_value(button_y, min_y, max_y, button_height, value)
                     : knob_value(button_x, min_x, max_x, button_width, value);
}

void option_slider::on_gui(Gui& gui) {
    const float h = static_cast<float>(screen_height(*this));
    gui.depth = -1100;
    gui.draw_texture(Rect{x, y, width, height}, vertical ? slide_back_horizontal : slide_back_vertical);
    gui.draw_texture(Rect{button_x, button_y, button_width, button_height}, slide_button);
    scale_text(gui, h, font_size, x + width / 2, y - height / 2);
    if (step >= label_from_step) gui.label(Rect{x, y - height, width, height}, label(), font);
}

}  // namespace sl
