#pragma once
#include <SDL.h>

#include <functional>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/system.hpp"
#include "platform/input/input_state.hpp"

namespace sl {

// What mapping one SDL event needs besides the event itself.
struct SdlInputContext {
    // Window coordinates (as SDL reports the mouse, origin top left) to the
    // game's W x H pixels with the origin at the bottom left.
    std::function<Vec2(float, float)> window_to_game;
    float window_width = 0, window_height = 0;  // same units; touches come as fractions of it
    SDL_JoystickID pad = -1;                    // the controller that fills InputState::pad
};

// What the caller still has to do after an event was applied.
enum class SdlEventEffect { None, Quit, ToggleFullscreen, PadAdded, PadRemoved };

Key key_for_scancode(SDL_Scancode code);

// The change one SDL event makes to the input state. Calls no SDL function,
// so tests feed it made-up events.
SdlEventEffect apply_sdl_event(const SDL_Event& e, InputState& in, const SdlInputContext& ctx);

// Polls SDL's events into engine.input at the start of every frame: keys,
// pointer (a touch also moves the pointer, as SDL reports it as a mouse
// too), wheel, touches, the first connected game controller (plugged in or
// out at any time). Closing the window quits; Alt+Enter asks for the other
// screen mode.
class SdlInputSystem : public System {
public:
    SdlInputSystem(std::function<Vec2(float, float)> window_to_game, std::function<void()> on_toggle_fullscreen = {});
    ~SdlInputSystem() override;
    SdlInputSystem(const SdlInputSystem&) = delete;
    SdlInputSystem& operator=(const SdlInputSystem&) = delete;

    void begin_frame(Engine& e) override;

    // Sees every polled event after it was applied (window resizes, ...).
    std::function<void(const SDL_Event&)> on_event;

private:
    void open_pad(int device_index, InputState& in);
    void close_pad(SDL_JoystickID id, InputState& in);
    bool touch_window_size(const SDL_TouchFingerEvent& f, float& w, float& h) const;

    std::function<Vec2(float, float)> window_to_game_;
    std::function<void()> on_toggle_fullscreen_;
    std::vector<SDL_GameController*> pads_;
    SDL_JoystickID active_pad_ = -1;
    bool controllers_ = false;
};

}  // namespace sl
