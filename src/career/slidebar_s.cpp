/*
 * Ties the scroll bar to the event list in both directions. Dragging changes `value`, which is
 * rounded to a line and sent as "set_upper_line"; the list's own scrolling comes back through
 * "change_value".
 */
#include "career/slidebar_s.hpp"

#include <cmath>

#include "foundation/clamped_read.hpp"
#include "platform/gui/gui.hpp"
#include "foundation/scene_helpers.hpp"

namespace sl {
namespace {
constexpr float fade_per_step = 0.01f;
constexpr int last_line = 19;
}  // namespace

const MessageTable& slidebar_s::messages() const {
    static const MessageTable table{{"change_value", &slidebar_s::change_value}};
    return table;
}

int slidebar_s::line_of(float value) {
    // rint rounds halves to the even neighbour in the default rounding mode.
    return static_cast<int>(std::rint(static_cast<double>(value) * lines_factor));
}

// The knob starts from the stored line rather than from the base bar's `slider_value`, so bar and
// list begin at the same place.
void slidebar_s::start() {
    a = static_cast<float>(clamped_int("upper_line", 0, last_line));
    value = a / lines_factor;
}

void slidebar_s::fixed_update() {
    slidebar_base_s::fixed_update();
    transform_value = line_of(value);
    // Sends only when the rounded line changes, so small knob movements within one line cause no
    // messages.
    if (transform_value != pre_transform_value) {
        send_to(scene(), "event_lines", "set_upper_line", transform_value);
        pre_transform_value = transform_value;
    }
    if (alpha < 1) alpha += fade_per_step;
}

void slidebar_s::on_gui(Gui& gui) {
    gui.color = Color{1, 1, 1, alpha};
    draw_bar(gui);
}

}  // namespace sl
