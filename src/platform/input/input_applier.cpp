/*
 * Turns timed inputs, one at a time, into changes of an InputState and the Screen. A caller runs
 * begin_frame once at the start of a frame, then apply for that frame's inputs. Taps link the two:
 * apply leaves a tapped key or pointer held and remembers it, and the next begin_frame lets it go.
 */
#include "platform/input/input_applier.hpp"

#include <algorithm>

#include "platform/core/screen.hpp"

namespace sl {
namespace {
using Kind = InputEvent::Kind;

// Game pixels from the bottom left, from the file's top-left ones (exact in double).
float raw_y(double gui_y, int screen_height) { return static_cast<float>(screen_height - gui_y); }
}  // namespace

// Drops only the held flags; the down and up edges are cleared by InputState::next_frame. This has
// to run before the frame's own inputs, or a key tapped last frame and pressed again now would
// lose its new hold.
void InputApplier::begin_frame(InputState& in) {
    for (Key k : tapped_keys_) in.key_held[static_cast<int>(k)] = false;
    tapped_keys_.clear();
    if (tapped_pointer_) in.pointer_held = false;
    tapped_pointer_ = false;
}

void InputApplier::apply(const InputEvent& e, InputState& in, Screen& screen) {
    const int k = static_cast<int>(e.key);
    switch (e.kind) {
    case Kind::KeyDown: in.press(e.key); break;
    case Kind::KeyUp: in.release(e.key); break;
    case Kind::KeyTap:
        in.key_down[k] = in.key_up[k] = in.key_held[k] = true;
        tapped_keys_.push_back(e.key);
        break;
    case Kind::PointerMove:
    case Kind::PointerPress:
    case Kind::PointerRelease:
    case Kind::PointerTap:
        in.pointer_x = static_cast<float>(e.x);
        in.pointer_y = raw_y(e.y, screen.height);
        if (e.kind == Kind::PointerPress || e.kind == Kind::PointerTap) in.pointer_down = in.pointer_held = true;
        if (e.kind == Kind::PointerRelease) {
            in.pointer_up = true;
            in.pointer_held = false;
        }
        if (e.kind == Kind::PointerTap) {
            in.pointer_up = true;
            tapped_pointer_ = true;
        }
        break;
    // Adds up, so two wheel entries of 1 in one frame give 2.
    case Kind::Wheel: in.wheel += static_cast<float>(e.x); break;
    case Kind::Screen: screen.set_resolution(static_cast<int>(e.x), static_cast<int>(e.y), screen.fullscreen); break;
    case Kind::Touch: {
        auto it = std::find_if(in.touches.begin(), in.touches.end(), [&](const Touch& t) { return t.id == e.touch_id; });
        if (it == in.touches.end()) {
            // A script has no backend finger id, so the touch id fills both fields.
            in.touches.push_back(Touch{});
            it = std::prev(in.touches.end());
            it->id = e.touch_id;
            it->finger = e.touch_id;
        }
        it->x = static_cast<float>(e.x);
        it->y = raw_y(e.y, screen.height);
        it->phase = e.phase;
        it->ends_next_frame = e.tap;
        break;
    }
    }
}

}  // namespace sl
