#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_state.hpp"

namespace sl {

// One timed input: what changes in the input state at the start of frame
// `frame` (the run's first frame is 1). Positions are the game's pixels
// from the top left, y downward, as the GUI sees them.
struct InputEvent {
    enum class Kind {
        KeyDown, KeyUp, KeyTap,  // tap: down and up in one frame, held in it
        PointerMove, PointerPress, PointerRelease, PointerTap,
        Wheel,
        Touch,   // a touch by id takes this phase and position
        Screen,  // the game's W x H
    };
    std::int64_t frame = 1;
    Kind kind = Kind::KeyDown;
    Key key = Key::None;
    double x = 0, y = 0;   // pointer or touch; Screen: width, height; Wheel: x is the amount
    int touch_id = 0;
    TouchPhase phase = TouchPhase::Began;
    bool tap = false;      // a touch lifted in the frame it began
};

// A file of timed inputs (--input), or what a run recorded (--record): the
// seed and first scene of the run and each frame's time step, so a replay
// runs the same frames.
struct InputScript {
    std::optional<std::uint64_t> seed;
    std::string scene;
    std::vector<InputEvent> events;   // by frame; file order within a frame
    std::vector<double> frame_times;  // seconds, of frames 1..n; empty: the run's own pace
};

struct InputScriptLoad {
    std::optional<InputScript> script;
    std::string error;  // names the bad entry
};

InputScriptLoad parse_input_script(std::string_view json_text);
InputScriptLoad load_input_script(const std::string& path);
std::string input_script_json(const InputScript& script);

// "A".."Z", "0".."9", "F1".."F12", "Up", "Return", "Space", "LeftShift", ...
std::string key_name(Key k);
Key key_from_name(std::string_view name);  // Key::None when unknown

}  // namespace sl
