// The pieces the clips are made of: fast maths, seamless loops, patterns.
#include <gtest/gtest.h>

#include <cmath>

#include "content/music_composer.hpp"
#include "content/music_songs.hpp"
#include "content/sound_dsp.hpp"
#include "platform/core/log.hpp"

namespace sl::sound {
namespace {

TEST(SoundMaths, FastFunctionsFollowTheLibraryOnes) {
    for (float x = -20.0f; x <= 20.0f; x += 0.173f) {
        EXPECT_NEAR(fast_exp2(x) / std::exp2(x), 1.0f, 1e-5f) << x;
        EXPECT_NEAR(sin_cycles(x), std::sin(two_pi * x), 0.002f) << x;
        EXPECT_NEAR(fast_tanh(x / 4), std::tanh(x / 4), 0.03f) << x;
    }
    for (float x : {1e-6f, 0.01f, 0.5f, 1.0f, 1.5f, 2.0f, 3.7f, 100.0f, 1e6f})
        EXPECT_NEAR(fast_log2(x), std::log2(x), 1e-4f) << x;
}

TEST(SoundMaths, SweepAndEnvelopeReachTheirTargets) {
    const int rate = 1000;
    Sweep s(100, 25, 2.0f, rate);  // two octaves down in two seconds
    float v = 0;
    for (int i = 0; i <= 1000; ++i) v = s.next();
    EXPECT_NEAR(v, 50, 0.5);  // half way: one octave
    for (int i = 0; i < 2000; ++i) v = s.next();
    EXPECT_FLOAT_EQ(v, 25);  // then held
    Env e(0.01f, 0.1f, rate);
    for (int i = 0; i < 10; ++i) v = e.next();
    EXPECT_NEAR(e.next(), 1.0f, 1e-6);  // the top of the rise
    for (int i = 0; i < 100; ++i) v = e.next();
    EXPECT_NEAR(v, std::exp(-1.0f), 0.01f);  // 1/e one tau later
}

TEST(SoundLoops, ProcessLoopLeavesTheFilterAsIfPlayingForEver) {
    // A resonant filter over a periodic noise table: the loop must equal a
    // lap taken after many, so its end runs into its start.
    const std::size_t lap = 4410;
    Noise n(7);
    Buffer table(lap);
    for (float& v : table) v = n.next();
    Buffer looped = table;
    Svf a(1000, 10, 44100);
    process_loop(looped, lap, [&a](float x) { return a.band(x); });
    Svf b(1000, 10, 44100);
    Buffer reference;
    for (int k = 0; k < 5; ++k)
        for (float x : table) reference.push_back(b.band(x));
    for (std::size_t i = 0; i < lap; ++i) ASSERT_NEAR(looped[i], reference[4 * lap + i], 1e-4f) << i;
}

// One bar at 105 beats a minute with a pad chord on its last beat.
Song last_beat_song(float echo_wet, float reverb_wet, int bars) {
    std::string pattern = "-:12 A3+C4+E4:4";
    for (int b = 1; b < bars; ++b) pattern += " -:16";
    Song s{"test", 105, {Section{bars, {{Instrument::pad, 0.5f, pattern}}}}};
    s.echo_wet = echo_wet;
    s.reverb_wet = reverb_wet;
    return s;
}

TEST(SoundLoops, NotesRingingPastTheEndGoOnAtTheStart) {
    MusicComposer composer(music_rate);
    const Buffer loop = composer.render(last_beat_song(0, 0, 1));
    const Buffer open = composer.render(last_beat_song(0, 0, 2));  // the same bar, then silence
    ASSERT_EQ(open.size(), 2 * loop.size());
    // The loop's start holds the release that in the long take follows the bar.
    double tail = 0;
    for (std::size_t i = 0; i < loop.size() / 8; ++i) {
        ASSERT_NEAR(loop[i], open[loop.size() + i], 1e-4f) << i;
        tail += std::fabs(loop[i]);
    }
    EXPECT_GT(tail / double(loop.size() / 8), 0.01);
}

TEST(SoundLoops, EchoAndRoomRunOnAcrossTheLoopPoint) {
    MusicComposer composer(music_rate);
    const Buffer dry = composer.render(last_beat_song(0, 0, 1));
    const Buffer wet = composer.render(last_beat_song(0.5f, 0.4f, 1));
    double step = 0;
    for (std::size_t i = 1; i < wet.size(); ++i) step += std::fabs(wet[i] - wet[i - 1]);
    step /= double(wet.size() - 1);
    EXPECT_LT(std::fabs(wet.back() - wet.front()), 4 * step);
    // Past the note's own release, the start still carries the echoes and the room.
    const std::size_t from = frames_for(0.45, music_rate), to = frames_for(0.9, music_rate);
    double dry_level = 0, wet_level = 0;
    for (std::size_t i = from; i < to; ++i) dry_level += std::fabs(dry[i]), wet_level += std::fabs(wet[i]);
    EXPECT_LT(dry_level / double(to - from), 1e-4);
    EXPECT_GT(wet_level / double(to - from), 0.005);
}

TEST(MusicPatterns, ParseNotesChordsRestsAndDrums) {
    struct Case {
        const char* text;
        bool drum;
        int steps;
        std::vector<int> midi;  // in order
        bool bad;
    };
    const Case cases[] = {
        {"C4:4 -:2 | A#3+Eb4:2", false, 8, {60, 58, 63}, false},
        {"E5:3 G5:x", false, 3, {76}, true},  // a length that is no number
        {"H2:4", false, 4, {}, true},         // no such note
        {"x.o.|x...", true, 8, {0, 0, 0}, false},
        {"x.z.", true, 4, {0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const Pattern p = parse_pattern(c.text, c.drum, error);
        EXPECT_EQ(p.steps, c.steps);
        std::vector<int> midi;
        for (const NoteEvent& e : p.notes) midi.push_back(e.midi);
        EXPECT_EQ(midi, c.midi);
        EXPECT_EQ(!error.empty(), c.bad) << error;
    }
}

TEST(MusicPatterns, SongsHaveSectionsAndWholeSampleSteps) {
    for (const Song& s : {menu_song(), race_song()}) {
        SCOPED_TRACE(s.name);
        EXPECT_GE(s.sections.size(), 3u);
        EXPECT_EQ(music_rate * 60 % (s.bpm * 4), 0) << "a sixteenth must be a whole number of samples";
    }
}

TEST(MusicPatterns, PatternThatDoesNotFillItsBarsIsReported) {
    Song s{"short", 105, {Section{2, {{Instrument::bass, 0.5f, "A1:4 A1:4 A1:4"}}}}};
    Log::clear_capture();
    MusicComposer(music_rate).render(s);
    EXPECT_TRUE(Log::contains("music \"short\": a pattern of 12 steps does not fill 2 bars"));
}

}  // namespace
}  // namespace sl::sound
