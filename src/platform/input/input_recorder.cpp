/*
 * Compares the engine's real input with a shadow state each frame and writes down the events that
 * bring the shadow to the same state. Key, pointer, wheel and touch events go through add, which
 * stores each one and applies it to the shadow, so the next comparison starts from what a replay
 * would have by then. The real input has to be filled for the frame before begin_frame runs.
 */
#include "platform/input/input_recorder.hpp"

#include <algorithm>
#include <fstream>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace sl {
namespace {
using Kind = InputEvent::Kind;

// The finger is left out, because the applier puts the touch id there in the shadow while a
// backend may use its own number.
bool same_touch(const Touch& a, const Touch& b) {
    return a.x == b.x && a.y == b.y && a.phase == b.phase && a.ends_next_frame == b.ends_next_frame;
}
}  // namespace

InputRecorder::InputRecorder(std::uint64_t seed, std::string first_scene) {
    script_.seed = seed;
    script_.scene = std::move(first_scene);
}

void InputRecorder::add(const InputEvent& e, Engine& engine) {
    script_.events.push_back(e);
    applier_.apply(e, shadow_, engine.screen);
}

void InputRecorder::begin_frame(Engine& e) {
    ++frame_;
    if (frame_ > 1) shadow_.next_frame();  // as the engine did at the end of the last frame
    applier_.begin_frame(shadow_);
    // One entry per frame, so frame 1 is at index 0, where InputPlayback::frame_time looks for it.
    script_.frame_times.push_back(e.time.frame_delta);
    // The recorded size starts as 0 x 0, so the first real size is written too. It goes ahead of
    // the frame's other events because a replay needs the right height to turn their y over.
    if (e.screen.width != recorded_width_ || e.screen.height != recorded_height_) {
        recorded_width_ = e.screen.width;
        recorded_height_ = e.screen.height;
        InputEvent s{.frame = frame_, .kind = Kind::Screen};
        s.x = recorded_width_;
        s.y = recorded_height_;
        script_.events.push_back(s);  // the screen is already so
    }
    record_keys(e.input, e);
    record_pointer(e.input, e);
    if (e.input.wheel != 0) add(InputEvent{.frame = frame_, .kind = Kind::Wheel, .x = e.input.wheel}, e);
    record_touches(e.input, e);
}

void InputRecorder::record_keys(const InputState& real, Engine& engine) {
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        const Key k = static_cast<Key>(i);
        const bool down = real.key_down[i], up = real.key_up[i], held = real.key_held[i];
        auto key = [&](Kind kind) { add(InputEvent{.frame = frame_, .kind = kind, .key = k}, engine); };
        // A quick tap from the window's input is not this case: it shows down and held in frame 5
        // and up in frame 6, so it becomes a KeyDown and then a KeyUp.
        if (down && up && held) {
            key(Kind::KeyTap);
        } else if (down || up) {
            // Down goes before up, so that the shadow ends with the key not held.
            if (down) key(Kind::KeyDown);
            if (up) key(Kind::KeyUp);
        } else if (held != shadow_.key_held[i]) {
            key(held ? Kind::KeyDown : Kind::KeyUp);  // changed without an edge (focus lost)
        }
    }
}

void InputRecorder::record_pointer(const InputState& real, Engine& engine) {
    // The reverse of the applier's raw_y: at height 720 a pointer_y of 700 is written as 20, and a
    // replay gets 700 again.
    const double gx = real.pointer_x, gy = engine.screen.height - static_cast<double>(real.pointer_y);
    auto pointer = [&](Kind kind) { add(InputEvent{.frame = frame_, .kind = kind, .x = gx, .y = gy}, engine); };
    if (real.pointer_down && real.pointer_up && real.pointer_held) {
        pointer(Kind::PointerTap);
    } else if (real.pointer_down || real.pointer_up) {
        // Each pointer event carries the position, so a move in the same frame as a press or
        // release needs no event of its own.
        if (real.pointer_down) pointer(Kind::PointerPress);
        if (real.pointer_up) pointer(Kind::PointerRelease);
    } else if (real.pointer_held != shadow_.pointer_held) {
        pointer(real.pointer_held ? Kind::PointerPress : Kind::PointerRelease);
    } else if (real.pointer_x != shadow_.pointer_x || real.pointer_y != shadow_.pointer_y) {
        pointer(Kind::PointerMove);
    }
}

void InputRecorder::record_touches(const InputState& real, Engine& engine) {
    for (const Touch& t : real.touches) {
        const auto it = std::find_if(shadow_.touches.begin(), shadow_.touches.end(),
                                     [&](const Touch& s) { return s.id == t.id; });
        // The shadow has already been through next_frame, so a touch that only went from Began to
        // Stationary, or ended after a tap, writes nothing.
        if (it != shadow_.touches.end() && same_touch(*it, t)) continue;
        InputEvent e{.frame = frame_, .kind = Kind::Touch};
        e.x = t.x;
        e.y = engine.screen.height - static_cast<double>(t.y);
        e.touch_id = t.id;
        e.phase = t.phase;
        e.tap = t.ends_next_frame;
        add(e, engine);
    }
}

bool InputRecorder::write(const std::string& path) const {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f) f << input_script_json(script_) << "\n";
    if (!f) {
        Log::error("--record: cannot write " + path);
        return false;
    }
    Log::info("--record: " + std::to_string(script_.frame_times.size()) + " frames written to " + path);
    return true;
}

}  // namespace sl
