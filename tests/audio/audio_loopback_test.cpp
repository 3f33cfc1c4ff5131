// The mixer on a loopback device: what the sources actually sound like.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio_test_util.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace sl {
namespace {

// Seconds become rendered frames through this number, so the lengths and pitches checked below
// hold only while the loopback device runs at the same rate.
constexpr int rate = 44100;

class Loopback : public ::testing::Test {
protected:
    void SetUp() override { open(48); }
    // A fresh engine whose mixer renders into memory with `voices` voices.
    void open(int voices) {
        // mixer points into the old engine, so it is cleared before that engine goes. If the skip
        // below is taken, it stays null and does not dangle.
        mixer = nullptr;
        // make_unique alone would build the new engine while the old one, with its mixer, was
        // still alive.
        engine.reset();
        engine = std::make_unique<Engine>(true);
        AudioConfig config;
        config.output = AudioConfig::Output::loopback;
        config.voices = voices;
        auto system = std::make_unique<AudioSystem>(*engine, config);
        // GTEST_SKIP only returns from this function. Reached from SetUp, it also makes gtest
        // leave out the test body.
        if (!system->has_device()) GTEST_SKIP() << "this OpenAL build cannot render to memory (no ALC_SOFT_loopback)";
        // Taken before the move, which leaves system empty.
        mixer = system.get();
        engine->add_system(std::move(system));
    }
    // The clip lasts exactly one second, so a whole number of hertz gives whole cycles and the
    // loop has no jump at its seam that would add crossings or level.
    AudioSource& looping(const char* name = "speaker", double hz = 441) {
        auto& s = engine->scene().create(name).add<AudioSource>();
        s.set_clip(test::sine_clip(1.0, hz, rate));
        s.loop = true;
        s.play();
        return s;
    }
    // A frame (the mixer updates its voices), then `seconds` of the left channel.
    std::vector<float> hear(double seconds) {
        engine->frame(0);
        // The extra 2048 frames are the ones channel() drops: for 0.2 s, 10868 frames are rendered
        // and 8820 are returned.
        return test::channel(mixer->render(static_cast<int>(seconds * rate) + 2048), 0);
    }
    std::unique_ptr<Engine> engine;
    AudioSystem* mixer = nullptr;
};

TEST_F(Loopback, VolumeScalesTheRenderedAmplitude) {
    AudioSource& s = looping();
    const double full = test::rms(hear(0.2));
    // The ratios below divide by this level, so a silent device has to fail here first.
    ASSERT_GT(full, 0.05);
    for (float v : {0.5f, 0.25f, 0.0f}) {
        s.set_volume(v);
        EXPECT_NEAR(test::rms(hear(0.2)) / full, v, 0.02) << "volume " << v;
    }
}

TEST_F(Loopback, PitchScalesTheRenderedFrequency) {
    AudioSource& s = looping();
    for (float pitch : {1.0f, 0.5f, 2.0f, 1.5f}) {
        s.set_pitch(pitch);
        const int crossings = test::zero_crossings(hear(0.5));
        // A sine crosses zero twice a cycle: at pitch 1.5, 2 * 441 * 1.5 * 0.5 gives 661.5
        // crossings, with about 20 allowed either way.
        const double expected = 2 * 441 * pitch * 0.5;
        EXPECT_NEAR(crossings, expected, expected * 0.03) << "pitch " << pitch;
    }
}

TEST_F(Loopback, StoppedOrRemovedSourceRendersSilence) {
    AudioSource& stopped = looping("stopped");
    AudioSource& removed = looping("removed", 660);
    ASSERT_GT(test::peak(hear(0.1)), 0.1f);
    EXPECT_EQ(mixer->voices_in_use(), 2);
    stopped.stop();
    engine->scene().destroy(removed.object());
    EXPECT_LT(test::peak(hear(0.1)), 1e-4f);
    // Read after hear(), because its frame is what lets the mixer update its voices.
    EXPECT_EQ(mixer->voices_in_use(), 0);
}

TEST_F(Loopback, ClipThatDoesNotLoopEndsOnTheDevice) {
    auto& s = engine->scene().create("beep").add<AudioSource>();
    s.set_clip(test::sine_clip(0.1, 441, rate));
    s.play();
    engine->frame(0);
    // No game time passes here: only the device can end it.
    const std::vector<float> sound = test::channel(mixer->render(rate * 3 / 10), 0, 0);
    // This frame lets the mixer carry the end on the device over to the source.
    engine->frame(0);
    EXPECT_FALSE(s.is_playing());
    EXPECT_EQ(mixer->voices_in_use(), 0);
    // What played was the clip's 0.1 s, then nothing.
    const auto last_sound = std::find_if(sound.rbegin(), sound.rend(), [](float v) { return std::fabs(v) > 1e-3f; });
    // The search runs backwards, so the distance from the last loud sample to rend() is the count
    // of frames up to and including it: about 4410, or 0.1 s.
    EXPECT_NEAR(double(sound.rend() - last_sound) / rate, 0.1, 0.01);
}

TEST_F(Loopback, SpatialSourceIsHeardFromItsSide) {
    Object& listener = engine->scene().create("camera");
    mixer->set_listener_finder([&listener](Scene&) { return &listener.transform; });
    AudioSource& s = looping();
    s.spatial = true;
    s.transform().set_position(Vec3(5, 0, 0));  // to the right of a listener facing +z
    // Runs a frame first so that a moved source or a turned listener reaches the mixer before the
    // quarter second is rendered.
    auto loudness = [&](int ch) {
        engine->frame(0);
        return test::rms(test::channel(mixer->render(rate / 4), ch));
    };
    const double left = loudness(0), right = loudness(1);
    EXPECT_GT(right, 1.5 * left);
    listener.transform.set_euler_angles(Vec3(0, 180, 0));  // turned round: now on the left
    const double left2 = loudness(0), right2 = loudness(1);
    EXPECT_GT(left2, 1.5 * right2);
}

TEST_F(Loopback, SourcesBeyondTheVoicesWaitForOne) {
    // Replaces the engine from SetUp, and its scene with it, so the sources must be created after
    // this call.
    open(2);
    AudioSource& a = looping("a");
    AudioSource& b = looping("b", 330);
    AudioSource& c = looping("c", 550);
    engine->frame(0);
    EXPECT_EQ(mixer->voices_in_use(), 2);
    // A source without a voice still counts as playing.
    EXPECT_EQ(mixer->playing_count(), 3u);
    a.stop();
    engine->frame(0);  // the waiting one takes the freed voice
    EXPECT_EQ(mixer->voices_in_use(), 2);
    EXPECT_TRUE(c.is_playing());
    b.stop();
    const std::vector<float> heard = hear(0.5);  // c alone, on the voice a left
    // The three pitches differ so that the count tells who is heard: c gives about 550 crossings
    // in half a second, while b would give 330.
    EXPECT_NEAR(test::zero_crossings(heard), 2 * 550 * 0.5, 15);
    EXPECT_GT(test::rms(heard), 0.2);
}

TEST(AudioDevice, MissingDeviceRunsSilentWithOneLogLine) {
    Engine engine(false);  // not headless: it really tries to open the device
    // Cleared before the mixer is built, so that the warning about the device is among the lines
    // counted at the end.
    Log::clear_capture();
    AudioConfig config;
    config.device_name = "no such sound device";
    auto system = std::make_unique<AudioSystem>(engine, config);
    EXPECT_FALSE(system->has_device());
    EXPECT_TRUE(system->render(64).empty());
    engine.add_system(std::move(system));
    auto& s = engine.scene().create("speaker").add<AudioSource>();
    s.set_clip(test::sine_clip(0.5));
    s.play();
    // The 0.5 s clip lasts 38 steps at 76 a second: still playing after 30, over after 40.
    engine.run_steps(30);
    EXPECT_TRUE(s.is_playing());  // the state goes on by game time
    engine.run_steps(10);
    EXPECT_FALSE(s.is_playing());
    const auto& lines = Log::captured();
    // rfind with position 0 matches only at the start of a line. Counting after all the steps
    // shows that playing without a device adds no further warnings.
    const auto audio_lines = std::count_if(
        lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("warning: audio:", 0) == 0; });
    EXPECT_EQ(audio_lines, 1);
    EXPECT_TRUE(Log::contains("no such sound device"));
}

}  // namespace
}  // namespace sl
