#pragma once

namespace sl {

// A square knob of side `side` on one axis of a track from `from` to `to`:
// where it stops when it would start at `start`, and its place as a value
// 0..1 in hundredths (`old_value` while the track has no room to slide).
float knob_stop(float start, float from, float to, float side);
float knob_value(float knob_start, float from, float to, float side, float old_value);

}  // namespace sl
