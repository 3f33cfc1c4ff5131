#pragma once
#include "platform/input/input_state.hpp"

namespace sl {

// How much of the on-screen driving controls is drawn: after 3 s of driving
// with the keys or a gamepad they fade out; the first touch or mouse move
// brings them back. Faded, they still react to a touch or a click.
class onscreen_controls {
public:
    static constexpr double hide_after = 3.0;  // seconds of keyboard or gamepad driving
    static constexpr double fade_seconds = 0.4;

    // One frame: `device_driving` while a key or the gamepad holds a control;
    // `dt` the frame's real seconds.
    static void observe(const InputState& in, bool device_driving, double dt);
    static float alpha() { return alpha_; }
    // Shown, with no driving counted (a race starts).
    static void reset();

private:
    static inline double driving_ = 0;
    static inline float alpha_ = 1;
    static inline float pointer_x_ = -1, pointer_y_ = -1;
};

}  // namespace sl
