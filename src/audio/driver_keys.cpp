#include "audio/driver_keys.hpp"

#include "platform/input/input_state.hpp"
#include "race/held_flags.hpp"

namespace sl {

bool driver_keys::throttle_held(const InputState& in) {
    return in.held(Key::W) || in.held(Key::Up) || held_flags::held(control::accelerate);
}

bool driver_keys::left_held(const InputState& in) {
    return in.held(Key::A) || in.held(Key::Left) || held_flags::held(control::left);
}

bool driver_keys::right_held(const InputState& in) {
    return in.held(Key::D) || in.held(Key::Right) || held_flags::held(control::right);
}

bool driver_keys::throttle_went_down(const InputState& in) {
    // A key going down also counts when it is let go within the same frame.
    const bool key_down = in.down(Key::W) || in.down(Key::Up);
    const bool held = throttle_held(in);
    const bool went_down = !throttle_was_held_ && (held || key_down);
    throttle_was_held_ = held;
    return went_down;
}

}  // namespace sl
