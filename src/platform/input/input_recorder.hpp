#pragma once
#include <string>

#include "platform/core/system.hpp"
#include "platform/input/input_applier.hpp"
#include "platform/input/input_script.hpp"

namespace sl {

// --record: writes down, frame by frame, what the player did (keys, pointer,
// wheel, touches, the game's W x H) and each frame's time step, as timed
// inputs that replay to the same input state. Added after the window's input.
class InputRecorder : public System {
public:
    InputRecorder(std::uint64_t seed, std::string first_scene);

    void begin_frame(Engine& e) override;

    const InputScript& script() const { return script_; }
    // The recording as JSON at `path`; false (and a log line) when it cannot be written.
    bool write(const std::string& path) const;

private:
    void add(const InputEvent& e, Engine& engine);
    void record_keys(const InputState& real, Engine& engine);
    void record_pointer(const InputState& real, Engine& engine);
    void record_touches(const InputState& real, Engine& engine);

    InputScript script_;
    InputState shadow_;  // what a replay of the events so far gives
    InputApplier applier_;
    int recorded_width_ = 0, recorded_height_ = 0;
    std::int64_t frame_ = 0;
};

}  // namespace sl
