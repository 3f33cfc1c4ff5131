#pragma once
#include <span>

#include "platform/input/input_state.hpp"
#include "race/held_flags.hpp"

namespace sl {

// A gamepad axis read as a button: held while the axis is past the threshold
// in the given direction.
enum class pad_axis : int { left_x, left_y, left_trigger, right_trigger };

// One line of the desktop mapping: a key, a pad button or a pad axis that
// holds a race control.
struct control_binding {
    enum class kind { key, pad_button, pad_axis };
    control target;
    kind source;
    Key key = Key::None;
    PadButton button = PadButton::A;
    pad_axis axis = pad_axis::left_x;
    float threshold = 0;  // signed: -0.4 holds while the axis is below -0.4

    static constexpr control_binding on_key(control c, Key k) { return {c, kind::key, k}; }
    static constexpr control_binding on_button(control c, PadButton b) { return {c, kind::pad_button, Key::None, b}; }
    static constexpr control_binding on_axis(control c, pad_axis a, float t) {
        return {c, kind::pad_axis, Key::None, PadButton::A, a, t};
    }

    bool held(const InputState& in) const;
};

// The one table that serves keyboard and gamepad.
std::span<const control_binding> control_bindings();

// Whether a key or pad button bound to this control went down in this frame.
bool control_went_down(const InputState& in, control c);

// The controls the keys and the gamepad hold in this input state.
std::array<bool, control_count> device_controls(const InputState& in);

}  // namespace sl
