// Sources without a device: the state the game logic reads.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "audio_test_util.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/one_shot.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace sl {
namespace {

// The engine is headless, so clips end by game time alone, and the tests count fixed steps at 76 a
// second to say when.
class HeadlessAudio : public ::testing::Test {
protected:
    // engine is a member and so is already built when this body runs.
    HeadlessAudio() { engine.add_system(std::make_unique<AudioSystem>(engine)); }
    // Exactly n fixed steps (a frame may run more than one).
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.fixed_step();
    }
    // Gives the source its clip but does not start it; the tests set pitch, loop or volume first
    // and call play() themselves.
    AudioSource& source(ClipRef clip, const char* name = "speaker") {
        auto& s = engine.scene().create(name).add<AudioSource>();
        s.set_clip(std::move(clip));
        return s;
    }
    Engine engine{true};
};

TEST_F(HeadlessAudio, HeadlessEngineOpensNoDevice) {
    EXPECT_FALSE(engine.system<AudioSystem>()->has_device());
}

TEST_F(HeadlessAudio, ClipEndsAfterItsLengthAtItsPitchInGameTime) {
    struct Case {
        float pitch;
        int steps;  // the 1 s clip at 76 steps per second
    };
    for (Case c : {Case{1.0f, 76}, Case{2.0f, 38}, Case{0.5f, 152}}) {
        SCOPED_TRACE(c.pitch);
        AudioSource& s = source(test::sine_clip(1.0));
        s.set_pitch(c.pitch);
        s.play();
        // One step of slack on each side of the end: at pitch 2 the clip lasts 38 steps, so it
        // must play after 37 and be over after 39.
        steps(c.steps - 1);
        EXPECT_TRUE(s.is_playing());
        steps(2);
        EXPECT_FALSE(s.is_playing());
    }
}

TEST_F(HeadlessAudio, PitchChangeMidwayKeepsTheTimeAlreadyPlayed) {
    AudioSource& s = source(test::sine_clip(1.0));
    s.play();
    steps(38);          // half the clip at pitch 1
    s.set_pitch(2.0f);  // the other half takes a quarter second
    // time() is the position in the clip, not the time since play(): 38 steps at pitch 1 are 0.5
    // s, and the new pitch must not rescale them.
    EXPECT_NEAR(s.time(), 0.5, 1e-9);
    // The remaining 0.5 s at pitch 2 takes 0.25 s, or 19 steps, so the source plays after 18 and
    // has ended after 20.
    steps(18);
    EXPECT_TRUE(s.is_playing());
    steps(2);
    EXPECT_FALSE(s.is_playing());
}

TEST_F(HeadlessAudio, LoopPlaysOnAndStopEndsIt) {
    AudioSource& s = source(test::sine_clip(0.25));
    s.loop = true;
    s.play();
    // About 2.6 s, more than ten rounds of the clip, so time() has to wrap to stay below 0.25.
    steps(200);
    EXPECT_TRUE(s.is_playing());
    EXPECT_LT(s.time(), 0.25);
    s.stop();
    EXPECT_FALSE(s.is_playing());
}

TEST_F(HeadlessAudio, NoClipOrEmptyClipNeverPlays) {
    AudioSource& none = source(nullptr);
    none.play();
    EXPECT_FALSE(none.is_playing());
    // A clip that exists but holds no samples has to behave like no clip at all.
    AudioSource& empty = source(AudioClip::from_float("empty", 44100, {}));
    empty.play();
    EXPECT_FALSE(empty.is_playing());
}

TEST_F(HeadlessAudio, VolumeIsClampedToZeroOne) {
    AudioSource& s = source(test::sine_clip(0.1));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN fails every ordered comparison, so a plain clamp would hand it back unchanged; it has to
    // come out as 0.
    for (auto [in, out] : {std::pair{-0.5f, 0.0f}, {0.25f, 0.25f}, {1.7f, 1.0f}, {nan, 0.0f}}) {
        s.set_volume(in);
        EXPECT_EQ(s.volume(), out) << in;
    }
}

TEST_F(HeadlessAudio, NewClipStopsTheOldOne) {
    AudioSource& s = source(test::sine_clip(1.0));
    s.play();
    // The new clip does not take over the playback: it needs a play() of its own.
    s.set_clip(test::sine_clip(1.0, 220));
    EXPECT_FALSE(s.is_playing());
}

TEST_F(HeadlessAudio, PlayOnAwakeStartsAtCreationOfATemplateCopy) {
    ClipRef clip = test::sine_clip(1.0);
    // The clip is captured by value, so the template keeps its own reference to it.
    engine.templates().add("beep", [clip](Object& root) {
        auto& s = root.add<AudioSource>();
        s.set_clip(clip);
        // Set after add() has returned, so the source cannot decide to start while it is being
        // added, only once the builder has filled it in.
        s.play_on_awake = true;
    });
    Object* copy = engine.scene().instantiate(Template("beep"));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->get<AudioSource>()->is_playing());
}

TEST_F(HeadlessAudio, PlayOnAwakeWaitsForAnInactiveObject) {
    ClipRef clip = test::sine_clip(1.0);
    engine.templates().add("hidden_beep", [clip](Object& root) {
        // Inactive before the source exists, so no moment of activity can start it early.
        root.set_active(false);
        auto& s = root.add<AudioSource>();
        s.set_clip(clip);
        s.play_on_awake = true;
    });
    Object* copy = engine.scene().instantiate(Template("hidden_beep"));
    AudioSource* s = copy->get<AudioSource>();
    steps(2);
    EXPECT_FALSE(s->is_playing());
    copy->set_active(true);
    // Activation alone is not relied on: the source gets a frame in which to start.
    engine.frame(1.0 / 60);
    EXPECT_TRUE(s->is_playing());
}

TEST_F(HeadlessAudio, HidingTheObjectStopsItsSource) {
    AudioSource& s = source(test::sine_clip(1.0));
    s.loop = true;
    s.play();
    engine.frame(1.0 / 60);
    s.object().set_active(false);
    // The frame spent hidden is where the stop can happen. Showing the object again must not
    // resume the sound, even though it loops.
    engine.frame(1.0 / 60);
    s.object().set_active(true);
    EXPECT_FALSE(s.is_playing());
}

TEST_F(HeadlessAudio, OneShotRemovesItsObjectAfterItsTime) {
    ClipRef clip = test::sine_clip(0.5);
    struct Case {
        double seconds;
        int steps_alive;  // steps after which the copy still exists
    };
    // 1.0 s is 76 steps, so the copy is there after 75 and gone after 77; 0.5 s is 38 steps,
    // checked at 37 and 39.
    for (Case c : {Case{1.0, 75}, Case{0.0, 37}}) {  // 0: the clip's 0.5 s
        SCOPED_TRACE(c.seconds);
        // The name is registered again in the second round, which depends on the later builder
        // being the one used.
        engine.templates().add("shot", [clip, c](Object& root) { OneShot::attach(root, clip, c.seconds); });
        // An ObjRef turns false once its object is destroyed, where a plain pointer would dangle
        // in the last check.
        ObjRef copy = engine.scene().instantiate(Template("shot"));
        engine.frame(0);  // its creation step
        ASSERT_TRUE(copy);
        EXPECT_TRUE(copy->get<AudioSource>()->is_playing());
        steps(c.steps_alive);
        EXPECT_TRUE(copy);
        steps(2);
        EXPECT_FALSE(copy);
    }
}

TEST_F(HeadlessAudio, OneShotWithoutAClipSaysSoAndGoes) {
    engine.templates().add("mute", [](Object& root) { OneShot::attach(root, nullptr, 2.0); });
    Log::clear_capture();
    ObjRef copy = engine.scene().instantiate(Template("mute"));
    // One frame is far less than the 2 s asked for: without a clip the object goes at once and
    // does not wait out its time.
    engine.frame(1.0 / 60);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(Log::contains("one-shot sound \"mute\" has no clip"));
}

TEST_F(HeadlessAudio, FindAllSeesSourcesOfActiveObjectsOnly) {
    Scene& scene = engine.scene();
    AudioSource& a = source(test::sine_clip(0.1), "a");
    Object& hidden_parent = scene.create("parent");
    hidden_parent.set_active(false);
    // The child itself is active; it is left out because its parent is not.
    scene.create("child", &hidden_parent).add<AudioSource>();
    Object& gone = scene.create("gone");
    gone.add<AudioSource>();
    // No frame runs between this and the search, so a destroyed object must drop out of the
    // results immediately.
    scene.destroy(gone);
    Object& two = scene.create("two");
    AudioSource& b = two.add<AudioSource>();
    AudioSource& c = two.add<AudioSource>();
    // The order counts too: objects as they were created, and two sources on one object as they
    // were added.
    EXPECT_EQ(scene.find_all<AudioSource>(), (std::vector<AudioSource*>{&a, &b, &c}));
}

}  // namespace
}  // namespace sl
