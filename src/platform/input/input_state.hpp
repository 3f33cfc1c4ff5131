#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace sl {

enum class Key : std::uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Up, Down, Left, Right,
    Space, Enter, Escape, Backspace, Tab,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    PrintScreen,
    Count
};

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Cancelled };

// Positions are in the game's W x H pixels with the origin at the bottom left.
struct Touch {
    int id = 0;
    float x = 0, y = 0;
    TouchPhase phase = TouchPhase::Began;
    std::int64_t finger = 0;  // the backend's own id of the finger
    // Lifted in the frame it began: it shows Began now and Ended next frame,
    // so a quick tap is still seen beginning.
    bool ends_next_frame = false;
};

enum class PadButton : std::uint8_t {
    A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight, Count
};

struct GamepadState {
    bool connected = false;
    float left_x = 0, left_y = 0;  // -1..1, y up positive
    float left_trigger = 0, right_trigger = 0;  // 0..1
    std::array<bool, static_cast<int>(PadButton::Count)> held{};
    std::array<bool, static_cast<int>(PadButton::Count)> went_down{};
    std::array<bool, static_cast<int>(PadButton::Count)> lifted{};  // as InputState::key_lifted
    bool pressed(PadButton b) const { return held[static_cast<int>(b)]; }
    bool down(PadButton b) const { return went_down[static_cast<int>(b)]; }
};

// Everything the game reads of input in one frame. Backends and tests fill it.
// A key, button or touch that went down in a frame reads as held in that
// frame even when it was let go before the frame was read: the let-go shows
// in the next frame, so a quick tap is never lost.
struct InputState {
    std::array<bool, static_cast<int>(Key::Count)> key_held{};
    std::array<bool, static_cast<int>(Key::Count)> key_down{};
    std::array<bool, static_cast<int>(Key::Count)> key_up{};
    std::array<bool, static_cast<int>(Key::Count)> key_lifted{};  // let go in the frame it went down
    float pointer_x = -1, pointer_y = -1;
    bool pointer_held = false, pointer_down = false, pointer_up = false;
    bool pointer_lifted = false;  // let go in the frame it went down
    float wheel = 0;  // positive away from the user
    std::vector<Touch> touches;
    GamepadState pad;

    bool held(Key k) const { return key_held[static_cast<int>(k)]; }
    bool down(Key k) const { return key_down[static_cast<int>(k)]; }
    bool up(Key k) const { return key_up[static_cast<int>(k)]; }
    int touch_count() const { return static_cast<int>(touches.size()); }

    // Test helpers: a key going down keeps being held until released.
    void press(Key k) {
        key_down[static_cast<int>(k)] = true;
        key_held[static_cast<int>(k)] = true;
    }
    void release(Key k) {
        key_up[static_cast<int>(k)] = true;
        key_held[static_cast<int>(k)] = false;
    }
    // Clears the one-frame edges (went down / went up) and advances touch phases.
    void next_frame() {
        key_down.fill(false);
        key_up.fill(false);
        pointer_down = pointer_up = false;
        wheel = 0;
        pad.went_down.fill(false);
        for (std::size_t i = 0; i < key_lifted.size(); ++i)
            if (key_lifted[i]) {
                key_lifted[i] = key_held[i] = false;
                key_up[i] = true;
            }
        if (pointer_lifted) {
            pointer_lifted = pointer_held = false;
            pointer_up = true;
        }
        for (std::size_t i = 0; i < pad.lifted.size(); ++i)
            if (pad.lifted[i]) pad.lifted[i] = pad.held[i] = false;
        std::erase_if(touches, [](const Touch& t) {
            return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
        });
        for (auto& t : touches) {
            if (t.ends_next_frame) {
                t.phase = TouchPhase::Ended;
                t.ends_next_frame = false;
            } else if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) {
                t.phase = TouchPhase::Stationary;
            }
        }
    }
};

}  // namespace sl
