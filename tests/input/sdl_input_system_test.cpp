/*
 * Runs SdlInputSystem against SDL's real event queue: events are pushed, begin_frame() drains them
 * into engine.input, and the requests for quitting and for the other screen mode reach the engine
 * and the callback. SDL's event subsystem has to be up before the first push, which the fixture
 * sees to.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/input/sdl_input_system.hpp"

namespace sl {
namespace {

// The system's own wiring, with events pushed into SDL's queue (no window needed).
class SdlInputSystemTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
    static void push_key(SDL_Scancode code, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
};

TEST_F(SdlInputSystemTest, PollsIntoTheEngineAndActsOnQuitAndAltEnter) {
    Engine engine;
    int toggles = 0, seen = 0;
    auto owned = std::make_unique<SdlInputSystem>([](float x, float y) { return Vec2(x, 100 - y); }, [&] { ++toggles; });
    // Stays valid after the move, as the engine then owns the same object.
    SdlInputSystem& input = *owned;
    input.on_event = [&](const SDL_Event&) { ++seen; };
    engine.add_system(std::move(owned));

    push_key(SDL_SCANCODE_ESCAPE);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 30;
    motion.motion.y = 40;
    SDL_PushEvent(&motion);
    // Called directly, so input is polled without running a whole engine frame.
    input.begin_frame(engine);
    EXPECT_TRUE(engine.input.down(Key::Escape));
    EXPECT_FLOAT_EQ(engine.input.pointer_x, 30);
    EXPECT_FLOAT_EQ(engine.input.pointer_y, 60);
    // A lower bound, since SDL may queue events of its own beside the two pushed here.
    EXPECT_GE(seen, 2);

    push_key(SDL_SCANCODE_RETURN, KMOD_RALT);
    input.begin_frame(engine);
    EXPECT_EQ(toggles, 1);
    EXPECT_FALSE(engine.quit_requested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    input.begin_frame(engine);
    EXPECT_TRUE(engine.quit_requested());
}

}  // namespace
}  // namespace sl
