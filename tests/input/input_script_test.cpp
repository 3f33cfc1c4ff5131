/*
 * Exercises input scripts from three sides: parsing the JSON text, playing entries into an engine,
 * and recording live input. The engine tests add small systems to an Engine, drive it with frame()
 * and copy the input in draw_scene, after begin_frame has filled it. Script frames count from 1
 * while frame_count holds the frames already done, hence the + 1 in several places. The last test
 * closes the loop: a made-up player is recorded, written as JSON, parsed, replayed in a second
 * engine and compared frame by frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/core/engine.hpp"
#include "platform/input/input_playback.hpp"
#include "platform/input/input_recorder.hpp"
#include "platform/input/input_script.hpp"

namespace sl {
namespace {

// A failed parse is reported with the parser's own error, but the test goes on with an empty
// script, because reading the empty optional would be undefined.
InputScript parsed(const std::string& text) {
    InputScriptLoad l = parse_input_script(text);
    EXPECT_TRUE(l.script) << l.error;
    return l.script ? *l.script : InputScript{};
}

TEST(InputScriptTest, KeyNamesReadBack) {
    // Starts at 1, so the enumerator with value 0 is left out, and Count is a bound rather than a
    // key.
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        const Key k = static_cast<Key>(i);
        EXPECT_EQ(key_from_name(key_name(k)), k) << key_name(k);
    }
    EXPECT_EQ(key_name(Key::F11), "F11");
    // The written name can differ from the enumerator: a script has to say "Return" to mean
    // Key::Enter.
    EXPECT_EQ(key_name(Key::Enter), "Return");
    EXPECT_EQ(key_name(Key::PrintScreen), "PrintScreen");
    EXPECT_EQ(key_from_name(""), Key::None);
    // Lookup is case-sensitive, and a name it does not know gives Key::None rather than an error.
    EXPECT_EQ(key_from_name("f11"), Key::None);
}

TEST(InputScriptTest, PlaybackFeedsEachFrameItsEntries) {
    Engine e;
    e.screen.width = 800;
    e.screen.height = 600;
    // The entry for frame 3 is listed before the one for frame 1 on purpose: entries go by their
    // frame number, not by their place in the list.
    e.add_system(std::make_unique<InputPlayback>(parsed(R"({"events": [
        {"frame": 3, "type": "key_up", "key": "S"},
        {"frame": 1, "type": "key_down", "key": "S"},
        {"frame": 2, "type": "pointer_press", "x": 100, "y": 150},
        {"frame": 2, "type": "key_tap", "key": "F11"},
        {"frame": 4, "type": "touch", "id": 0, "phase": "began", "x": 10, "y": 20, "tap": true}
    ]})")));
    std::map<int, InputState> seen;
    struct peek : System {
        std::function<void(Engine&)> f;
        void draw_scene(Engine& en) override { f(en); }
    };
    auto p = std::make_unique<peek>();
    // Stores a whole copy, since engine.input changes with the next frame. During the first frame
    // frame_count is still 0, so it lands in seen[1], matching "frame": 1 in the script.
    p->f = [&](Engine& en) { seen[static_cast<int>(en.time.frame_count) + 1] = en.input; };
    e.add_system(std::move(p));
    // Two frames more than the last entry needs: the touch tap of frame 4 ends in frame 5 and must
    // be gone in frame 6.
    for (int f = 0; f < 6; ++f) e.frame(1.0 / 60.0);

    EXPECT_TRUE(seen[1].down(Key::S));
    EXPECT_TRUE(seen[2].held(Key::S));
    EXPECT_FALSE(seen[2].down(Key::S));
    EXPECT_TRUE(seen[3].up(Key::S));
    EXPECT_FALSE(seen[3].held(Key::S));
    // A tap is down, up and held in its frame, let go in the next.
    EXPECT_TRUE(seen[2].down(Key::F11) && seen[2].up(Key::F11) && seen[2].held(Key::F11));
    EXPECT_FALSE(seen[3].held(Key::F11));
    // Positions come from the top left; the input state counts from the bottom left.
    EXPECT_FLOAT_EQ(seen[2].pointer_x, 100);
    // 600 - 150 = 450; the touch below is flipped the same way, 600 - 20 = 580.
    EXPECT_FLOAT_EQ(seen[2].pointer_y, 450);
    EXPECT_TRUE(seen[2].pointer_down && seen[2].pointer_held);
    // The script has no release for the pointer, so it stays held while the down edge lasts one
    // frame.
    EXPECT_TRUE(seen[3].pointer_held && !seen[3].pointer_down);
    ASSERT_EQ(seen[4].touch_count(), 1);
    EXPECT_EQ(seen[4].touches[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(seen[4].touches[0].y, 580);
    ASSERT_EQ(seen[5].touch_count(), 1);
    // No entry asks for this end; it follows from "tap": true in frame 4.
    EXPECT_EQ(seen[5].touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(seen[6].touch_count(), 0);
}

TEST(InputScriptTest, ABadEntryIsNamed) {
    struct Case {
        const char* text;
        // A piece of the expected error, searched for as a substring, so the wording around it may
        // change as long as the entry or field is still named.
        const char* says;
    };
    const Case cases[] = {
        {R"({"events": [{"frame": 1, "type": "key_down", "key": "S"}, {"frame": 2, "type": "key_down", "key": "Q1"}]})",
         "events[1]"},
        {R"({"events": [{"frame": 0, "type": "key_down", "key": "S"}]})", "\"frame\""},
        {R"({"events": [{"type": "key_down", "key": "S"}]})", "\"frame\""},
        {R"({"events": [{"frame": 1, "type": "jump"}]})", "unknown type \"jump\""},
        {R"({"events": [{"frame": 1, "type": "pointer_move", "x": 1}]})", "needs \"y\""},
        {R"({"events": [{"frame": 1, "type": "touch", "id": 0, "phase": "held", "x": 1, "y": 1}]})", "unknown phase"},
        {R"({"events": [{"frame": 1, "type": "screen", "width": 0, "height": 10}]})", "width"},
        {R"({"events": [1]})", "events[0]"},
        {R"({"events": {}})", "needs \"events\""},
        {R"({"seed": -4, "events": []})", "\"seed\""},
        {R"({"frame_times": [0.01, "x"], "events": []})", "frame_times[1]"},
        {R"([1, 2])", "JSON object"},
        {R"({"events": [)", "not JSON"},
    };
    for (const Case& c : cases) {
        const InputScriptLoad l = parse_input_script(c.text);
        // One bad entry rejects the whole script, even when the entries before it are good, as in
        // the first case.
        EXPECT_FALSE(l.script) << c.text;
        EXPECT_NE(l.error.find(c.says), std::string::npos) << c.text << " gave: " << l.error;
    }
}

// Plays a made-up player into engine.input the way a window would: taps,
// holds, clicks, drags and touches, on their own frames.
struct fake_player : System {
    std::function<void(std::int64_t, InputState&, Engine&)> act;
    void begin_frame(Engine& e) override { act(e.time.frame_count + 1, e.input, e); }
};

// Covers each kind of input with overlapping spans: Up is held from frame 2 to 9, the pointer from
// 5 to 7, and one touch lives from 3 to 6. State set here stays until a later frame changes it.
void player_actions(std::int64_t f, InputState& in, Engine& e) {
    if (f == 2) in.press(Key::Up);
    if (f == 9) in.release(Key::Up);
    if (f == 4) {  // quick tap: down and up before the frame read it
        // Written straight into the arrays to get down, up and held in one frame. Nothing else
        // releases Space, so held has to be cleared by hand in frame 5.
        in.key_down[static_cast<int>(Key::Space)] = in.key_up[static_cast<int>(Key::Space)] = true;
        in.key_held[static_cast<int>(Key::Space)] = true;
    }
    if (f == 5) in.key_held[static_cast<int>(Key::Space)] = false;
    if (f >= 3 && f <= 6) {
        // Fractions such as 30.75 and 330.3 in frame 3 show whether positions survive the trip
        // through text without rounding.
        in.pointer_x = 10.25f * static_cast<float>(f);
        in.pointer_y = 333.3f - static_cast<float>(f);
    }
    if (f == 5) in.pointer_down = in.pointer_held = true;
    if (f == 7) {
        in.pointer_up = true;
        in.pointer_held = false;
    }
    if (f == 6) in.wheel = -1.5f;
    if (f == 8) e.screen.set_resolution(640, 480, false);
    if (f == 3) in.touches.push_back(Touch{0, 50.5f, 60.5f, TouchPhase::Began});
    if (f == 5) {
        // Index 0 relies on the touch added in frame 3 still being listed. It ends in frame 6, and
        // the tap of frame 7 is a new touch with id 3.
        in.touches[0].phase = TouchPhase::Moved;
        in.touches[0].x = 70;
    }
    if (f == 6) in.touches[0].phase = TouchPhase::Ended;
    if (f == 7) {
        Touch tap{3, 1, 2, TouchPhase::Began};
        tap.ends_next_frame = true;
        in.touches.push_back(tap);
    }
}

struct state_log : System {
    std::vector<InputState> states;
    std::vector<std::pair<int, int>> screens;
    void draw_scene(Engine& e) override {
        states.push_back(e.input);
        screens.emplace_back(e.screen.width, e.screen.height);
    }
};

// Floats are compared exactly, not with a tolerance, because a replay has to give the same values
// bit for bit in effect. The touch count is asserted before the loop, which indexes both lists
// with the same t.
void expect_same(const InputState& a, const InputState& b, std::size_t frame) {
    EXPECT_EQ(a.key_held, b.key_held) << "frame " << frame;
    EXPECT_EQ(a.key_down, b.key_down) << "frame " << frame;
    EXPECT_EQ(a.key_up, b.key_up) << "frame " << frame;
    EXPECT_EQ(a.pointer_x, b.pointer_x) << "frame " << frame;
    EXPECT_EQ(a.pointer_y, b.pointer_y) << "frame " << frame;
    EXPECT_EQ(a.pointer_held, b.pointer_held) << "frame " << frame;
    EXPECT_EQ(a.pointer_down, b.pointer_down) << "frame " << frame;
    EXPECT_EQ(a.pointer_up, b.pointer_up) << "frame " << frame;
    EXPECT_EQ(a.wheel, b.wheel) << "frame " << frame;
    ASSERT_EQ(a.touch_count(), b.touch_count()) << "frame " << frame;
    for (std::size_t t = 0; t < a.touches.size(); ++t) {
        EXPECT_EQ(a.touches[t].id, b.touches[t].id) << "frame " << frame;
        EXPECT_EQ(a.touches[t].x, b.touches[t].x) << "frame " << frame;
        EXPECT_EQ(a.touches[t].y, b.touches[t].y) << "frame " << frame;
        EXPECT_EQ(a.touches[t].phase, b.touches[t].phase) << "frame " << frame;
    }
}

TEST(InputScriptTest, ARecordingReplaysToTheSameInputEveryFrame) {
    const double times[] = {0.016, 0.02, 0.013, 0.25, 0.017, 0.016, 0.03, 0.016, 0.016, 0.016, 0.016, 0.016};
    InputScript recorded;
    std::vector<InputState> live;
    std::vector<std::pair<int, int>> live_screens;
    {
        Engine e;
        auto player = std::make_unique<fake_player>();
        player->act = player_actions;
        e.add_system(std::move(player));
        auto rec = std::make_unique<InputRecorder>(42, "scene_base");
        // The engine takes over the recorder and the log, so plain references are kept to read
        // them. They die with the engine at the end of this block, which is why the results are
        // copied out before it closes.
        InputRecorder& r = *rec;
        e.add_system(std::move(rec));
        auto log = std::make_unique<state_log>();
        state_log& l = *log;
        e.add_system(std::move(log));
        for (double t : times) e.frame(t);
        live = l.states;
        live_screens = l.screens;
        // Through the file format, as --record writes and --input reads it.
        recorded = parsed(input_script_json(r.script()));
    }
    EXPECT_EQ(recorded.seed, 42u);
    EXPECT_EQ(recorded.scene, "scene_base");
    ASSERT_EQ(recorded.frame_times.size(), std::size(times));
    // Index 3 is the fourth frame; its long 0.25 s step must be kept as given.
    EXPECT_EQ(recorded.frame_times[3], 0.25);

    Engine e;
    auto playback = std::make_unique<InputPlayback>(recorded);
    // The loop below asks the playback when to stop and how long the next frame lasts. The
    // fallback of 1.0 matches none of the recorded times.
    InputPlayback& p = *playback;
    e.add_system(std::move(playback));
    auto log = std::make_unique<state_log>();
    state_log& l = *log;
    e.add_system(std::move(log));
    while (!p.finished(e.time.frame_count)) e.frame(p.frame_time(e.time.frame_count + 1).value_or(1.0));
    // Playback must stop after exactly as many frames as were recorded, 12 here. Equal sizes also
    // keep the indexing below in range.
    ASSERT_EQ(l.states.size(), live.size());
    for (std::size_t f = 0; f < live.size(); ++f) expect_same(l.states[f], live[f], f + 1);
    // The resolution change of frame 8 has to come back in the same frame too.
    EXPECT_EQ(l.screens, live_screens);
}

}  // namespace
}  // namespace sl
