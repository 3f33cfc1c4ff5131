/*
 * Empties SDL's event queue once a frame and folds the events into the engine's InputState.
 * begin_frame polls, apply_sdl_event changes the state, and what lies outside the state (quitting,
 * fullscreen, opening and closing controllers) comes back as an effect that begin_frame carries
 * out. Several events can fall in one frame, so a release that follows a press in the same frame
 * is only marked as lifted, and InputState::next_frame, which has to run between frames, completes
 * it. Opened controllers are kept in pads_, but only the one in active_pad_ feeds the state.
 */
#include "platform/input/sdl_input_system.hpp"

#include <algorithm>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace sl {

namespace {

int index_of(Key k) { return static_cast<int>(k); }

// Counts on the Key enum keeping the run unbroken: Key::A with offset 2 is Key::C.
Key offset_key(Key first, int offset) { return static_cast<Key>(static_cast<int>(first) + offset); }

// When known comes back false, the returned A is only a filler and must not be used. Buttons
// without a PadButton, such as the stick clicks, end up there.
PadButton pad_button(Uint8 b, bool& known) {
    known = true;
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: known = false; return PadButton::A;
    }
}

// Dividing by 32767 makes full deflection exactly 1. The lowest value, -32768, would come out
// slightly below -1, hence the clamp.
float stick(Sint16 v) { return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f); }

// Passes over touches that have ended or will end next frame, so a finger id that comes down again
// in the same frame gets a new touch instead of reviving the finished one. The pointer leads into
// in.touches and holds only until that list changes.
Touch* live_touch(InputState& in, SDL_FingerID finger) {
    for (auto& t : in.touches)
        if (t.finger == finger && !t.ends_next_frame && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled)
            return &t;
    return nullptr;
}

// The smallest id no listed touch has, so ids stay small and stable.
int free_touch_id(const InputState& in) {
    // The loop ends, because with n touches one of the ids 0..n must be free. With 0 and 2 listed
    // it gives 1. An ended touch keeps its id taken while it is still listed.
    for (int id = 0;; ++id)
        if (std::none_of(in.touches.begin(), in.touches.end(), [id](const Touch& t) { return t.id == id; })) return id;
}

// SDL gives finger positions as a fraction of the window, so 0.5 in a window 800 wide becomes 400
// before it is mapped to the game. The context's window size must be set first.
Vec2 touch_position(const SDL_TouchFingerEvent& f, const SdlInputContext& ctx) {
    return ctx.window_to_game(f.x * ctx.window_width, f.y * ctx.window_height);
}

// A release has three cases. If the key went down in this frame it is only marked lifted; if it
// was held from before, it goes up now; if it is not held at all, nothing happens, as with an
// Enter whose press was taken for Alt+Enter.
void apply_key(const SDL_KeyboardEvent& k, bool down, InputState& in) {
    const Key key = key_for_scancode(k.keysym.scancode);
    if (key == Key::None) return;
    const int i = index_of(key);
    if (down) {
        in.key_down[i] = true;
        in.key_held[i] = true;
        // Pressed again in the frame it was let go: without this, next_frame would release a key
        // that is still down.
        in.key_lifted[i] = false;
    } else if (in.key_down[i]) {
        in.key_lifted[i] = true;  // still held in this frame
    } else if (in.key_held[i]) {
        in.key_up[i] = true;
        in.key_held[i] = false;
    }
}

void apply_pad_button(const SDL_ControllerButtonEvent& b, bool down, InputState& in) {
    bool known = false;
    const int i = static_cast<int>(pad_button(b.button, known));
    if (!known) return;
    // Tested against held, so a repeated down event for a held button makes no second edge.
    if (down && !in.pad.held[i]) in.pad.went_down[i] = true;
    in.pad.lifted[i] = !down && in.pad.went_down[i];  // a press of this frame is held in it
    // A press and release in one frame leave held and lifted both true, and next_frame clears
    // them. A button held since an earlier frame is let go right here.
    if (!in.pad.lifted[i]) in.pad.held[i] = down;
}

void apply_pad_axis(const SDL_ControllerAxisEvent& a, InputState& in) {
    switch (a.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: in.pad.left_x = stick(a.value); break;
    case SDL_CONTROLLER_AXIS_LEFTY: in.pad.left_y = -stick(a.value); break;  // SDL's y points down
    // Keeps a trigger within 0..1 even if the axis reports a negative value.
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: in.pad.left_trigger = std::max(0.0f, stick(a.value)); break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: in.pad.right_trigger = std::max(0.0f, stick(a.value)); break;
    default: break;
    }
}

// Leaving the window lets go of everything held, so nothing stays stuck.
void release_all(InputState& in) {
    for (int i = 0; i < index_of(Key::Count); ++i)
        if (in.key_held[i]) {
            // Clearing lifted as well keeps next_frame from raising a second up edge for a key
            // pressed in this same frame.
            in.key_held[i] = in.key_lifted[i] = false;
            in.key_up[i] = true;
        }
    for (auto& t : in.touches)
        if (t.phase != TouchPhase::Ended) {
            // A cancelled touch stays listed until next_frame removes it, so the game can see the
            // cancel for one frame. A touch that has already ended keeps its phase.
            t.phase = TouchPhase::Cancelled;
            t.ends_next_frame = false;
        }
}

}  // namespace

// Scancodes stand for a key's place on the keyboard and not for the letter the layout prints on
// it, so Key::A is the key where a US layout has its A.
Key key_for_scancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return offset_key(Key::A, code - SDL_SCANCODE_A);
    // SDL puts 0 after 9 while Key puts Num0 before Num1, so this run starts at 1 and 0 has its
    // own case below.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return offset_key(Key::Num1, code - SDL_SCANCODE_1);
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return offset_key(Key::F1, code - SDL_SCANCODE_F1);
    switch (code) {
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN:
    // Both Enter keys become one Key, so the state cannot tell them apart.
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_PRINTSCREEN: return Key::PrintScreen;
    default: return Key::None;
    }
}

SdlEventEffect apply_sdl_event(const SDL_Event& e, InputState& in, const SdlInputContext& ctx) {
    switch (e.type) {
    case SDL_QUIT: return SdlEventEffect::Quit;
    case SDL_KEYDOWN: {
        // Auto-repeat would otherwise raise a new down edge again and again while the key is held.
        if (e.key.repeat) return SdlEventEffect::None;
        const SDL_Scancode sc = e.key.keysym.scancode;
        // Taken before apply_key, so this Enter press does not reach the game's input. The Alt key
        // has its own event and does.
        if ((sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT))
            return SdlEventEffect::ToggleFullscreen;
        apply_key(e.key, true, in);
        return SdlEventEffect::None;
    }
    case SDL_KEYUP: apply_key(e.key, false, in); return SdlEventEffect::None;
    case SDL_MOUSEMOTION: {
        const Vec2 p = ctx.window_to_game(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        in.pointer_x = p.x;
        in.pointer_y = p.y;
        return SdlEventEffect::None;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const Vec2 p = ctx.window_to_game(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        in.pointer_x = p.x;
        in.pointer_y = p.y;
        // Any button updates the position, but only the left one counts as the pointer's press.
        if (e.button.button != SDL_BUTTON_LEFT) return SdlEventEffect::None;
        // The same cases as in apply_key, with pointer_lifted in the place of key_lifted.
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            in.pointer_down = true;
            in.pointer_held = true;
            in.pointer_lifted = false;
        } else if (in.pointer_down) {
            in.pointer_lifted = true;  // still held in this frame
        } else if (in.pointer_held) {
            in.pointer_up = true;
            in.pointer_held = false;
        }
        return SdlEventEffect::None;
    }
    case SDL_MOUSEWHEEL: {
        // preciseY carries fractions of a step; when it is 0 the whole steps in y are used.
        const float y = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
        // A flipped direction means SDL reports the opposite sign, so it is turned back to keep
        // positive as away from the user. Steps within a frame add up.
        in.wheel += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -y : y;
        return SdlEventEffect::None;
    }
    case SDL_FINGERDOWN: {
        const Vec2 p = touch_position(e.tfinger, ctx);
        if (Touch* t = live_touch(in, e.tfinger.fingerId)) {  // its lift was lost: carry on with it
            t->x = p.x;
            t->y = p.y;
            return SdlEventEffect::None;
        }
        Touch t;
        // Chosen before the touch joins the list, where its default id of 0 would count as taken.
        t.id = free_touch_id(in);
        t.x = p.x;
        t.y = p.y;
        t.phase = TouchPhase::Began;
        t.finger = e.tfinger.fingerId;
        in.touches.push_back(t);
        return SdlEventEffect::None;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        Touch* t = live_touch(in, e.tfinger.fingerId);
        if (!t) return SdlEventEffect::None;  // began before we were listening
        const Vec2 p = touch_position(e.tfinger, ctx);
        t->x = p.x;
        t->y = p.y;
        if (e.type == SDL_FINGERMOTION) {
            // A touch that began in this frame stays Began when it moves, so its start is not
            // hidden; only its position changes.
            if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
        } else if (t->phase == TouchPhase::Began) {
            // Down and up both in frame 10: the touch shows Began in 10, Ended in 11, and is gone
            // in 12.
            t->ends_next_frame = true;
        } else {
            t->phase = TouchPhase::Ended;
        }
        return SdlEventEffect::None;
    }
    case SDL_CONTROLLERDEVICEADDED: return SdlEventEffect::PadAdded;
    case SDL_CONTROLLERDEVICEREMOVED:
        // For a removal, which is an instance id and can be compared with ctx.pad. Clearing the
        // state lets go of the buttons held on that controller.
        if (e.cdevice.which == ctx.pad) in.pad = GamepadState{};
        return SdlEventEffect::PadRemoved;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Input from controllers other than the active one is ignored.
        if (e.cbutton.which == ctx.pad) apply_pad_button(e.cbutton, e.type == SDL_CONTROLLERBUTTONDOWN, in);
        return SdlEventEffect::None;
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.which == ctx.pad) apply_pad_axis(e.caxis, in);
        return SdlEventEffect::None;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) release_all(in);
        return SdlEventEffect::None;
    default: return SdlEventEffect::None;
    }
}

SdlInputSystem::SdlInputSystem(std::function<Vec2(float, float)> window_to_game, std::function<void()> on_toggle_fullscreen)
    : window_to_game_(std::move(window_to_game)), on_toggle_fullscreen_(std::move(on_toggle_fullscreen)) {
    // With no mapping given, window coordinates pass through unchanged, so later calls need no
    // test for an empty function.
    if (!window_to_game_) window_to_game_ = [](float x, float y) { return Vec2(x, y); };
    // Controllers are optional: a failure is logged and the other input goes on. The flag also
    // tells the destructor whether there is a subsystem to quit.
    controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllers_) Log::error(std::string("input: no game controllers: ") + SDL_GetError());
}

SdlInputSystem::~SdlInputSystem() {
    // The controllers are closed first, while the subsystem they belong to is still running.
    for (SDL_GameController* c : pads_) SDL_GameControllerClose(c);
    if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInputSystem::open_pad(int device_index, InputState& in) {
    if (!controllers_ || !SDL_IsGameController(device_index)) return;
    // A device index can shift as controllers come and go, while the instance id stays with this
    // one as long as it is connected, so active_pad_ keeps the id.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
    if (SDL_GameControllerFromInstanceID(id)) return;  // already open
    SDL_GameController* c = SDL_GameControllerOpen(device_index);
    if (!c) {
        Log::error(std::string("input: cannot open game controller: ") + SDL_GetError());
        return;
    }
    pads_.push_back(c);
    const char* name = SDL_GameControllerName(c);
    Log::info(std::string("input: game controller connected: ") + (name ? name : "unnamed"));
    // The first controller becomes the active one. Later ones wait in pads_ until close_pad needs
    // a successor.
    if (active_pad_ < 0) {
        active_pad_ = id;
        in.pad = GamepadState{};
        in.pad.connected = true;
    }
}

void SdlInputSystem::close_pad(SDL_JoystickID id, InputState& in) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [id](SDL_GameController* c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id;
    });
    // A device that was not opened here, such as one that is no game controller, has nothing to
    // close.
    if (it == pads_.end()) return;
    SDL_GameControllerClose(*it);
    pads_.erase(it);
    Log::info("input: game controller disconnected");
    if (id != active_pad_) return;
    // The longest-open remaining controller takes over: with 3 and 5 open and 3 active, removing 3
    // makes 5 active. With none left it is -1, which is no valid instance id.
    active_pad_ = pads_.empty() ? -1 : SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads_.front()));
    in.pad = GamepadState{};
    in.pad.connected = active_pad_ >= 0;
}

bool SdlInputSystem::touch_window_size(const SDL_TouchFingerEvent& f, float& w, float& h) const {
    // Touch pads report fingers too, but not on the screen.
    const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(f.touchId);
    if (type == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || type == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE) return false;
    // The event's window id may match no window, so the window with the mouse, then the one with
    // the keyboard, then the one of the current GL context stands in.
    SDL_Window* window = SDL_GetWindowFromID(f.windowID);
    if (!window) window = SDL_GetMouseFocus();
    if (!window) window = SDL_GetKeyboardFocus();
    if (!window) window = SDL_GL_GetCurrentWindow();
    if (!window) return false;
    int iw = 0, ih = 0;
    SDL_GetWindowSize(window, &iw, &ih);
    w = static_cast<float>(iw);
    h = static_cast<float>(ih);
    // A window without a size cannot place a finger, so false makes begin_frame skip the event.
    return iw > 0 && ih > 0;
}

void SdlInputSystem::begin_frame(Engine& engine) {
    // The window size starts at 0 and is filled in before a finger event is applied; other events
    // do not use it.
    SdlInputContext ctx{window_to_game_, 0, 0, active_pad_};
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        const bool finger = e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP;
        // Skips on_event for such a finger as well.
        if (finger && !touch_window_size(e.tfinger, ctx.window_width, ctx.window_height)) continue;
        switch (apply_sdl_event(e, engine.input, ctx)) {
        case SdlEventEffect::Quit: engine.quit(); break;
        case SdlEventEffect::ToggleFullscreen:
            if (on_toggle_fullscreen_) on_toggle_fullscreen_();
            break;
        // Here which is a device index, while for a removal it is an instance id, so open_pad and
        // close_pad take different numbers.
        case SdlEventEffect::PadAdded: open_pad(e.cdevice.which, engine.input); break;
        case SdlEventEffect::PadRemoved: close_pad(e.cdevice.which, engine.input); break;
        case SdlEventEffect::None: break;
        }
        // Opening or closing may have changed the active controller, and later events in this same
        // loop are matched against it.
        ctx.pad = active_pad_;
        // Runs after the state has taken in the event and its effect has been carried out.
        if (on_event) on_event(e);
    }
}

}  // namespace sl
