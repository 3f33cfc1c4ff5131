#pragma once

namespace sl {

struct InputState;

// What the car sounds take for the driver's throttle and steering: the bound
// keys and pad controls (Up or W, Left or A, Right or D by default) or the
// race controls' held flags, so a finger on the touch buttons counts the same.
class driver_keys {
public:
    static bool throttle_held(const InputState& in);
    static bool left_held(const InputState& in);
    static bool right_held(const InputState& in);

    // Once per frame: true in the frame the throttle goes from free to held.
    bool throttle_went_down(const InputState& in);

private:
    bool throttle_was_held_ = false;
};

}  // namespace sl
