/*
 * Feeds hand-made SDL events one at a time through apply_sdl_event and checks the InputState they
 * leave behind. Events add to the shared state in the fixture until next_frame() closes the frame:
 * it drops the down and up edges, moves touches on to their next phase and carries out releases
 * that were put off. The context supplies what an event lacks, namely the window size, the mapping
 * to game pixels and the id of the active controller. Requests that are not input, such as
 * quitting or switching the screen mode, come back as the returned effect.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/input/sdl_input_system.hpp"

namespace sl {
namespace {

// A window of 800 x 600 showing a 400 x 300 game: half size, y flipped.
class SdlEventMapping : public ::testing::Test {
protected:
    SdlEventMapping() {
        // Window (400, 600), the middle of the bottom edge, becomes game (200, 0), and (200, 100)
        // becomes (100, 250).
        ctx.window_to_game = [](float x, float y) { return Vec2(x / 2, 300 - y / 2); };
        // Needed for touches: SDL gives finger positions as fractions of the window, which must be
        // scaled to pixels before window_to_game can take them.
        ctx.window_width = 800;
        ctx.window_height = 600;
        // Controller events carry the id of their device; those with another id than 5 must leave
        // the pad alone.
        ctx.pad = 5;
    }
    SdlEventEffect feed(const SDL_Event& e) { return apply_sdl_event(e, in, ctx); }
    // Returns the effect so that a test can check key combinations; mod carries the modifier keys
    // as SDL reports them with the event.
    SdlEventEffect key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        return feed(e);
    }
    void mouse_button(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        feed(e);
    }
    // Here x and y run from 0 to 1 across the window, with y growing downwards.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        feed(e);
    }
    // SDL_Event is a union, so the id has to be written through the member that belongs to the
    // event type. The argument what is an axis or a button depending on that type and goes unused
    // for device events; value matters for axes alone.
    SdlEventEffect pad_event(Uint32 type, SDL_JoystickID which, Uint8 what, Sint16 value = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_CONTROLLERAXISMOTION) {
            e.caxis.which = which;
            e.caxis.axis = what;
            e.caxis.value = value;
        } else if (type == SDL_CONTROLLERBUTTONDOWN || type == SDL_CONTROLLERBUTTONUP) {
            e.cbutton.which = which;
            e.cbutton.button = what;
        } else {
            e.cdevice.which = which;
        }
        return feed(e);
    }

    InputState in;
    SdlInputContext ctx;
};

TEST(SdlKeys, ScancodesMapToKeys) {
    // Both Enter keys share Key::Enter, and scancodes without a counterpart, such as keypad 5 and
    // F13, give Key::None.
    const std::vector<std::pair<SDL_Scancode, Key>> table = {
        {SDL_SCANCODE_A, Key::A},           {SDL_SCANCODE_W, Key::W},          {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_1, Key::Num1},        {SDL_SCANCODE_9, Key::Num9},       {SDL_SCANCODE_0, Key::Num0},
        {SDL_SCANCODE_F1, Key::F1},         {SDL_SCANCODE_F9, Key::F9},        {SDL_SCANCODE_F12, Key::F12},
        {SDL_SCANCODE_UP, Key::Up},         {SDL_SCANCODE_DOWN, Key::Down},    {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_RIGHT, Key::Right},   {SDL_SCANCODE_SPACE, Key::Space},  {SDL_SCANCODE_RETURN, Key::Enter},
        {SDL_SCANCODE_KP_ENTER, Key::Enter}, {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_BACKSPACE, Key::Backspace},
        {SDL_SCANCODE_TAB, Key::Tab},       {SDL_SCANCODE_LSHIFT, Key::LeftShift}, {SDL_SCANCODE_RSHIFT, Key::RightShift},
        {SDL_SCANCODE_LCTRL, Key::LeftCtrl}, {SDL_SCANCODE_RCTRL, Key::RightCtrl}, {SDL_SCANCODE_LALT, Key::LeftAlt},
        {SDL_SCANCODE_RALT, Key::RightAlt}, {SDL_SCANCODE_PRINTSCREEN, Key::PrintScreen}, {SDL_SCANCODE_KP_5, Key::None},    {SDL_SCANCODE_F13, Key::None},
    };
    for (const auto& [code, k] : table) EXPECT_EQ(key_for_scancode(code), k) << SDL_GetScancodeName(code);
}

TEST_F(SdlEventMapping, KeysGoDownAreHeldAndGoUpWhileRepeatsAreIgnored) {
    key(SDL_KEYDOWN, SDL_SCANCODE_W);
    EXPECT_TRUE(in.down(Key::W));
    EXPECT_TRUE(in.held(Key::W));
    // Clears the down edge but keeps held, so that a wrongly accepted repeat below would show up
    // as a second down.
    in.next_frame();
    key(SDL_KEYDOWN, SDL_SCANCODE_W, 1);  // auto-repeat
    EXPECT_FALSE(in.down(Key::W));
    EXPECT_TRUE(in.held(Key::W));
    key(SDL_KEYUP, SDL_SCANCODE_W);
    EXPECT_TRUE(in.up(Key::W));
    EXPECT_FALSE(in.held(Key::W));
    in.next_frame();
    // Without a matching press the release gives no up edge.
    key(SDL_KEYUP, SDL_SCANCODE_S);  // never went down while we listened
    EXPECT_FALSE(in.up(Key::S));

}

// Down and up between two frames: held in that frame, let go in the next,
// for keys, the mouse button, gamepad buttons and touches alike.
TEST_F(SdlEventMapping, AQuickTapIsHeldForTheFrameItBeganIn) {
    key(SDL_KEYDOWN, SDL_SCANCODE_C);
    key(SDL_KEYUP, SDL_SCANCODE_C);
    mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 400, 600);
    mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 400, 600);
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.which = ctx.pad;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_X;
    feed(pad);
    pad.type = SDL_CONTROLLERBUTTONUP;
    feed(pad);
    EXPECT_TRUE(in.down(Key::C));
    EXPECT_TRUE(in.held(Key::C));
    // The release is put off, not reported together with the press. A scripted key tap differs: it
    // shows down and up in the same frame.
    EXPECT_FALSE(in.up(Key::C));
    EXPECT_TRUE(in.pointer_down);
    EXPECT_TRUE(in.pointer_held);
    EXPECT_TRUE(in.pad.down(PadButton::X));
    EXPECT_TRUE(in.pad.pressed(PadButton::X));

    // Carries out the put-off releases: held goes and the up edge appears, one frame after the
    // press.
    in.next_frame();
    EXPECT_FALSE(in.held(Key::C));
    EXPECT_TRUE(in.up(Key::C));
    EXPECT_FALSE(in.pointer_held);
    EXPECT_TRUE(in.pointer_up);
    EXPECT_FALSE(in.pad.pressed(PadButton::X));
    in.next_frame();
    EXPECT_FALSE(in.up(Key::C));
    EXPECT_FALSE(in.pointer_up);

    // Pressed again in the frame of its let-go: held on.
    key(SDL_KEYDOWN, SDL_SCANCODE_C);
    key(SDL_KEYUP, SDL_SCANCODE_C);
    // The second press cancels the release still waiting from the line before; otherwise
    // next_frame() would let go of a key that is physically down.
    key(SDL_KEYDOWN, SDL_SCANCODE_C);
    in.next_frame();
    EXPECT_TRUE(in.held(Key::C));
}

TEST_F(SdlEventMapping, AltEnterAsksForTheOtherScreenModeQuitQuits) {
    EXPECT_EQ(key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, 0, KMOD_LALT), SdlEventEffect::ToggleFullscreen);
    // The combination is swallowed, so the game does not also see an Enter press.
    EXPECT_FALSE(in.down(Key::Enter));
    EXPECT_EQ(key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, 1, KMOD_LALT), SdlEventEffect::None);  // held: once
    // The same key without Alt is ordinary input and has no effect to return.
    EXPECT_EQ(key(SDL_KEYDOWN, SDL_SCANCODE_RETURN), SdlEventEffect::None);
    EXPECT_TRUE(in.down(Key::Enter));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(feed(quit), SdlEventEffect::Quit);
}

TEST_F(SdlEventMapping, ThePointerIsInGamePixelsFromTheBottomLeft) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 200;
    motion.motion.y = 100;
    feed(motion);
    EXPECT_FLOAT_EQ(in.pointer_x, 100);
    EXPECT_FLOAT_EQ(in.pointer_y, 250);

    // Buttons other than the left one do not press the pointer.
    mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10);
    EXPECT_FALSE(in.pointer_down);
    mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 400, 600);
    EXPECT_TRUE(in.pointer_down);
    EXPECT_TRUE(in.pointer_held);
    // The click itself moves the pointer, with no motion event before it: 400 / 2 = 200 and 300 -
    // 600 / 2 = 0.
    EXPECT_FLOAT_EQ(in.pointer_x, 200);
    EXPECT_FLOAT_EQ(in.pointer_y, 0);
    in.next_frame();
    EXPECT_FALSE(in.pointer_down);
    EXPECT_TRUE(in.pointer_held);
    mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 400, 600);
    EXPECT_TRUE(in.pointer_up);
    EXPECT_FALSE(in.pointer_held);
}

TEST_F(SdlEventMapping, TheWheelAddsUpWithinAFrame) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // The whole and the fractional amount are both set to 1, so the expected sums hold whichever
    // of the two is read.
    e.wheel.y = 1;
    e.wheel.preciseY = 1;
    feed(e);
    feed(e);
    EXPECT_FLOAT_EQ(in.wheel, 2);
    in.next_frame();
    // A flipped wheel reports the opposite sign, so 1 counts as -1. Had next_frame() not reset the
    // sum of 2, the result would be 1.
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    feed(e);
    EXPECT_FLOAT_EQ(in.wheel, -1);
}

TEST_F(SdlEventMapping, TouchesKeepTheirIdsAndGoThroughTheirPhases) {
    finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 88, 0.0f, 1.0f);
    ASSERT_EQ(in.touch_count(), 2);
    // Touches get small ids of their own, counted from 0, instead of SDL's 77 and 88.
    EXPECT_EQ(in.touches[0].id, 0);
    EXPECT_EQ(in.touches[1].id, 1);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(in.touches[0].x, 200);  // 0.5 of 800 window pixels, halved
    // 0.25 of 600 is 150 window pixels, and 300 - 150 / 2 = 225.
    EXPECT_FLOAT_EQ(in.touches[0].y, 225);
    EXPECT_FLOAT_EQ(in.touches[1].y, 0);

    in.next_frame();
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Stationary);
    finger(SDL_FINGERMOTION, 77, 0.75f, 0.25f);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(in.touches[0].x, 300);
    finger(SDL_FINGERUP, 77, 0.75f, 0.25f);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Ended);  // listed in the frame it ends
    in.next_frame();
    ASSERT_EQ(in.touch_count(), 1);
    // The second finger has moved to index 0 but keeps id 1, so a touch must be followed by its id
    // and not by its place in the list.
    EXPECT_EQ(in.touches[0].id, 1);

    finger(SDL_FINGERDOWN, 99, 0.1f, 0.1f);  // the free id is taken again
    // The new touch goes to the end of the list although its id is the lower one.
    EXPECT_EQ(in.touches.back().id, 0);
    finger(SDL_FINGERMOTION, 12345, 0.1f, 0.1f);  // unknown fingers change nothing
    EXPECT_EQ(in.touch_count(), 2);
}

TEST_F(SdlEventMapping, AQuickTapBeginsInOneFrameAndEndsInTheNext) {
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    // The end waits for next_frame(), as with keys, so a tap shorter than a frame is still seen as
    // Began.
    finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Began);
    in.next_frame();
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Ended);
    in.next_frame();
    EXPECT_EQ(in.touch_count(), 0);
}

TEST_F(SdlEventMapping, LosingFocusLetsGoOfKeysAndCancelsTouches) {
    key(SDL_KEYDOWN, SDL_SCANCODE_UP);
    finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    // Gets past the frame of the press, in which a release would be put off; after it the loss of
    // focus shows as an up edge at once.
    in.next_frame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    feed(e);
    EXPECT_FALSE(in.held(Key::Up));
    EXPECT_TRUE(in.up(Key::Up));
    // A cancelled touch stays listed for the rest of this frame, so that code following it can see
    // how it ended.
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Cancelled);
    in.next_frame();
    EXPECT_EQ(in.touch_count(), 0);
}

TEST_F(SdlEventMapping, TheActiveControllerFillsThePad) {
    // No device is opened here, so the flag is set by hand; otherwise the check after the removal
    // would prove nothing.
    in.pad.connected = true;
    // SDL axes run from -32768 to 32767; both ends have to come out as a full 1 in size, in spite
    // of the uneven range.
    pad_event(SDL_CONTROLLERAXISMOTION, 5, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pad_event(SDL_CONTROLLERAXISMOTION, 5, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away: up
    // 16384 of 32767 is slightly over one half, hence the tolerance in the check.
    pad_event(SDL_CONTROLLERAXISMOTION, 5, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16384);
    pad_event(SDL_CONTROLLERBUTTONDOWN, 5, SDL_CONTROLLER_BUTTON_A);
    pad_event(SDL_CONTROLLERBUTTONDOWN, 6, SDL_CONTROLLER_BUTTON_X);  // another controller
    pad_event(SDL_CONTROLLERAXISMOTION, 6, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    EXPECT_FLOAT_EQ(in.pad.left_x, 1);
    EXPECT_FLOAT_EQ(in.pad.left_y, 1);
    EXPECT_NEAR(in.pad.right_trigger, 0.5f, 0.001f);
    EXPECT_FLOAT_EQ(in.pad.left_trigger, 0);
    EXPECT_TRUE(in.pad.pressed(PadButton::A));
    EXPECT_TRUE(in.pad.down(PadButton::A));
    EXPECT_FALSE(in.pad.pressed(PadButton::X));

    in.next_frame();
    EXPECT_FALSE(in.pad.down(PadButton::A));
    EXPECT_TRUE(in.pad.pressed(PadButton::A));
    pad_event(SDL_CONTROLLERBUTTONUP, 5, SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(in.pad.pressed(PadButton::A));

    // For an added device SDL passes a device index, not the id used by the other events, so 0 is
    // right here although the active pad is 5.
    EXPECT_EQ(pad_event(SDL_CONTROLLERDEVICEADDED, 0, 0), SdlEventEffect::PadAdded);
    // Leaves Y held, and left_x is still 1 from above, so that the removal has something to clear.
    pad_event(SDL_CONTROLLERBUTTONDOWN, 5, SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(pad_event(SDL_CONTROLLERDEVICEREMOVED, 5, 0), SdlEventEffect::PadRemoved);
    EXPECT_FALSE(in.pad.connected);  // unplugged: nothing stays held
    EXPECT_FALSE(in.pad.pressed(PadButton::Y));
    EXPECT_FLOAT_EQ(in.pad.left_x, 0);
}

}  // namespace
}  // namespace sl
