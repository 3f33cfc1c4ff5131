/*
 * Limits a slider knob to its track and turns its place into a value.
 */
#include "foundation/slider_knob.hpp"

#include <algorithm>

#include "foundation/hundredths.hpp"

namespace sl {

// max() keeps the upper bound from falling below `from`, which clamp() requires.
float knob_stop(float start, float from, float to, float side) { return std::clamp(start, from, std::max(from, to - side)); }

float knob_value(float knob_start, float from, float to, float side, float old_value) {
    // Track 100..300, side 20: travel 180, so a start of 190 gives 0.5.
    const float travel = to - side - from;
    if (!(travel > 0)) return old_value;
    return std::clamp(round_to_hundredths((knob_start - from) / travel), 0.0f, 1.0f);
}

}  // namespace sl
