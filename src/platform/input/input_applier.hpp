#pragma once
#include <vector>

#include "platform/input/input_script.hpp"

namespace sl {

struct Screen;

// Applies timed inputs to an input state the way a replay sees them; the
// recorder keeps one too, so what it writes replays to the same state.
class InputApplier {
public:
    // Start of a frame: keys and the pointer tapped last frame are let go.
    void begin_frame(InputState& in);
    void apply(const InputEvent& e, InputState& in, Screen& screen);

private:
    std::vector<Key> tapped_keys_;
    bool tapped_pointer_ = false;
};

}  // namespace sl
