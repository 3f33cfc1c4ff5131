#pragma once

namespace sl {

struct InputState;

// What the car sounds take for the driver's throttle and steering: the keys
// (W or Up, A or Left, D or Right) or the race controls' held flags, so a
// finger on the touch buttons or a gamepad counts the same as the keys.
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
