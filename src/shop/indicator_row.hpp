#pragma once

namespace sl {

// One of the four stat bars: where it stands, how its stat grows with the
// car index c and the upgrade level L, and what the garage sends it.
struct indicator_row {
    int k;                  // 0..3 from the top
    const char* level_key;  // the level the garage bar shows
    const char* handler;    // the garage bar's level message
    float (*stat)(float c, float level);
    float offset;      // curr_value = stat - offset
    float substitute;  // curr_value shown instead of 0
};

namespace indicator_rows {
extern const indicator_row speed, friction, defense, hydraulics;
}

}  // namespace sl
