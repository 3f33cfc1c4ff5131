#pragma once
#include <cstddef>
#include <optional>

#include "platform/core/system.hpp"
#include "platform/input/input_applier.hpp"
#include "platform/input/input_script.hpp"

namespace sl {

// --input: feeds a script's timed inputs into engine.input at the start of
// their frames (after the window's own input, when there is one).
class InputPlayback : public System {
public:
    explicit InputPlayback(InputScript script) : script_(std::move(script)) {}

    void begin_frame(Engine& e) override;

    // The recorded time step of the coming frame (frames counted from 1), or
    // nothing when the script has none for it.
    std::optional<double> frame_time(std::int64_t frame) const;
    // A script with time steps is over once all its frames ran.
    bool finished(std::int64_t frames_run) const;
    // Whether inputs are still to come after `frames_run` frames.
    bool inputs_left(std::int64_t frames_run) const;

private:
    InputScript script_;
    InputApplier applier_;
    std::size_t next_ = 0;
};

}  // namespace sl
