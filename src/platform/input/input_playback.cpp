/*
 * Feeds a script's events into the engine's input through an InputApplier, and tells the length of
 * a frame and whether the script is over.
 */
#include "platform/input/input_playback.hpp"

#include "platform/core/engine.hpp"

namespace sl {

void InputPlayback::begin_frame(Engine& e) {
    // A frame_count of 0 gives frame 1, the first a script can name.
    const std::int64_t frame = e.time.frame_count + 1;
    applier_.begin_frame(e.input);
    // Entries for frames that went by (none in a normal run) are still applied, late.
    while (next_ < script_.events.size() && script_.events[next_].frame <= frame)
        applier_.apply(script_.events[next_++], e.input, e.screen);
}

std::optional<double> InputPlayback::frame_time(std::int64_t frame) const {
    if (frame < 1 || frame > static_cast<std::int64_t>(script_.frame_times.size())) return std::nullopt;
    return script_.frame_times[static_cast<std::size_t>(frame - 1)];
}

bool InputPlayback::finished(std::int64_t frames_run) const {
    // Without time steps a script has no length, so it is not finished at any count.
    return !script_.frame_times.empty() && frames_run >= static_cast<std::int64_t>(script_.frame_times.size());
}

bool InputPlayback::inputs_left(std::int64_t frames_run) const {
    // Relies on the events being sorted by frame, as parse_input_script leaves them.
    return !script_.events.empty() && script_.events.back().frame > frames_run;
}

}  // namespace sl
