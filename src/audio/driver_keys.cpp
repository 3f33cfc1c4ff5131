#include "audio/driver_keys.hpp"

#include "platform/input/input_state.hpp"
#include "race/control_bindings.hpp"
#include "race/held_flags.hpp"

namespace sl {
namespace {
bool bound_held(const InputState& in, control c) { return control_map::current().held(in, c) || held_flags::held(c); }
}  // namespace

bool driver_keys::throttle_held(const InputState& in) { return bound_held(in, control::accelerate); }

bool driver_keys::left_held(const InputState& in) { return bound_held(in, control::left); }

bool driver_keys::right_held(const InputState& in) { return bound_held(in, control::right); }

bool driver_keys::throttle_went_down(const InputState& in) {
    // A key going down also counts when it is let go within the same frame.
    const bool key_down = control_went_down(in, control::accelerate);
    const bool held = throttle_held(in);
    const bool went_down = !throttle_was_held_ && (held || key_down);
    throttle_was_held_ = held;
    return went_down;
}

}  // namespace sl
