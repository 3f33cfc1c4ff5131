/*
 * Adds up the time driven by device and steps alpha towards 0 or 1 from it. Idle frames keep the
 * sum; touch or mouse activity zeroes it.
 */
#include "race/onscreen_controls.hpp"

#include <algorithm>

namespace sl {

void onscreen_controls::observe(const InputState& in, bool device_driving, double dt) {
    // A stored -1 means no earlier position, so the first frame after a reset is no move.
    const bool pointer_moved = pointer_x_ >= 0 && (in.pointer_x != pointer_x_ || in.pointer_y != pointer_y_);
    pointer_x_ = in.pointer_x;
    pointer_y_ = in.pointer_y;
    if (!in.touches.empty() || pointer_moved || in.pointer_down) driving_ = 0;
    else if (device_driving) driving_ += dt;
    const float step = static_cast<float>(dt / fade_seconds);
    alpha_ = driving_ >= hide_after ? std::max(0.0f, alpha_ - step) : std::min(1.0f, alpha_ + step);
}

void onscreen_controls::reset() {
    driving_ = 0;
    alpha_ = 1;
    pointer_x_ = pointer_y_ = -1;
}

}  // namespace sl
