#include "race/control_bindings.hpp"

#include <array>

namespace sl {
namespace {
using b = control_binding;
constexpr float trigger_on = 0.3f;
constexpr float stick_on = 0.4f;

constexpr std::array table{
    b::on_key(control::accelerate, Key::Up),
    b::on_key(control::accelerate, Key::W),
    b::on_axis(control::accelerate, pad_axis::right_trigger, trigger_on),
    b::on_button(control::accelerate, PadButton::A),
    b::on_key(control::reverse, Key::Down),
    b::on_key(control::reverse, Key::S),
    b::on_axis(control::reverse, pad_axis::left_trigger, trigger_on),
    b::on_button(control::reverse, PadButton::B),
    b::on_key(control::left, Key::Left),
    b::on_key(control::left, Key::A),
    b::on_axis(control::left, pad_axis::left_x, -stick_on),
    b::on_button(control::left, PadButton::DpadLeft),
    b::on_key(control::right, Key::Right),
    b::on_key(control::right, Key::D),
    b::on_axis(control::right, pad_axis::left_x, stick_on),
    b::on_button(control::right, PadButton::DpadRight),
    b::on_key(control::attack, Key::Space),
    b::on_button(control::attack, PadButton::X),
    b::on_key(control::nitro, Key::LeftShift),
    b::on_key(control::nitro, Key::RightShift),
    b::on_button(control::nitro, PadButton::Y),
    b::on_button(control::nitro, PadButton::LeftShoulder),
    b::on_button(control::nitro, PadButton::RightShoulder),
    b::on_key(control::camera, Key::C),
    b::on_button(control::camera, PadButton::Back),
    b::on_key(control::pause, Key::Escape),
    b::on_button(control::pause, PadButton::Start),
};

float axis_value(const GamepadState& pad, pad_axis a) {
    switch (a) {
        case pad_axis::left_x: return pad.left_x;
        case pad_axis::left_y: return pad.left_y;
        case pad_axis::left_trigger: return pad.left_trigger;
        case pad_axis::right_trigger: return pad.right_trigger;
    }
    return 0;
}
}  // namespace

bool control_binding::held(const InputState& in) const {
    switch (source) {
        case kind::key: return in.held(key);
        case kind::pad_button: return in.pad.connected && in.pad.pressed(button);
        case kind::pad_axis: {
            if (!in.pad.connected) return false;
            const float v = axis_value(in.pad, axis);
            return threshold < 0 ? v < threshold : v > threshold;
        }
    }
    return false;
}

std::span<const control_binding> control_bindings() { return table; }

bool control_went_down(const InputState& in, control c) {
    for (const control_binding& line : table) {
        if (line.target != c) continue;
        if (line.source == control_binding::kind::key && in.down(line.key)) return true;
        if (line.source == control_binding::kind::pad_button && in.pad.connected && in.pad.down(line.button)) return true;
    }
    return false;
}

std::array<bool, control_count> device_controls(const InputState& in) {
    std::array<bool, control_count> out{};
    for (const control_binding& line : table)
        if (line.held(in)) out[static_cast<int>(line.target)] = true;
    return out;
}

}  // namespace sl
