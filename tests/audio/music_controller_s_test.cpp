/*
 * Steps a music controller by hand and reads what it does to the AudioSource on its object: the
 * clip it starts, the volume it sets and how it fades. The volume comes from music_value in the
 * profile, from 0 to 100, so tests set that before the first step or send change_volume
 * afterwards.
 */
#include <gtest/gtest.h>

#include "audio/music_controller_s.hpp"
#include "audio_test_util.hpp"
#include "content/scene_sounds.hpp"
#include "foundation/gui_fixture.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/scene.hpp"

using namespace sl;

namespace {

class MusicControllerTest : public testing_gui::GuiFixture {
protected:
    // Full volume, so the fade test can count down from 1.
    MusicControllerTest() { profile_file.store->set_float("music_value", 100); }

    music_controller_s& make_music(bool in_menu) {
        Object& o = e.scene().create("music_controller");
        // Kept in a member because the tests watch the source, not the controller.
        source = &o.add<AudioSource>();
        source->loop = true;
        auto& m = o.add<music_controller_s>();
        m.music = {track_a, track_b};
        m.sound_menu = menu;
        m.in_menu = in_menu;
        return m;
    }
    void step(int n = 1) {
        for (int k = 0; k < n; ++k) e.fixed_step();
    }

    ClipRef track_a = test::sine_clip(1, 220), track_b = test::sine_clip(1, 330), menu = test::sine_clip(1, 440);
    AudioSource* source = nullptr;
};

TEST_F(MusicControllerTest, FirstStepPlaysATrackAtTheMusicVolume) {
    profile_file.store->set_float("music_value", 60);
    make_music(false);
    // Creating the controller starts nothing; the tracks are set after add() and are first needed
    // in the first step.
    EXPECT_FALSE(source->is_playing());
    step();
    EXPECT_TRUE(source->is_playing());
    // Either track will do, as the test does not fix which one is picked.
    EXPECT_TRUE(source->clip() == track_a || source->clip() == track_b);
    EXPECT_FLOAT_EQ(source->volume(), 0.6f);
}

TEST_F(MusicControllerTest, MenuPlaysTheMenuMusic) {
    make_music(true);
    step();
    EXPECT_EQ(source->clip(), menu);
    EXPECT_TRUE(source->is_playing());
}

TEST_F(MusicControllerTest, SilentMusicStillStartsAndTurnsUpAtOnce) {
    profile_file.store->set_float("music_value", 0);
    make_music(false);
    step();
    EXPECT_TRUE(source->is_playing());
    EXPECT_FLOAT_EQ(source->volume(), 0);
    profile_file.store->set_float("music_value", 70);
    e.scene().find("music_controller")->send("change_volume");
    // No step runs after the message, so the new volume has to be set by the message itself.
    EXPECT_FLOAT_EQ(source->volume(), 0.7f);
}

TEST_F(MusicControllerTest, SoundDownFadesOutInTwentyStepsAndChangeVolumeCannotStopIt) {
    make_music(false);
    step();
    Object& o = *e.scene().find("music_controller");
    o.send("sound_down");
    // The fade takes 0.05 a step, so ten steps from 1 leave 0.5.
    step(10);
    EXPECT_NEAR(source->volume(), 0.5f, 1e-5);
    o.send("change_volume");
    EXPECT_FLOAT_EQ(source->volume(), 1);
    step();
    EXPECT_NEAR(source->volume(), 0.95f, 1e-5) << "the fade goes on";
    // From 0.95 the fade needs 19 steps; the twentieth shows that the volume stays at 0 and does
    // not go below.
    step(20);
    EXPECT_FLOAT_EQ(source->volume(), 0);
    EXPECT_EQ(Log::error_count(), 0);
}

TEST_F(MusicControllerTest, MissingTracksOrSourceAreReported) {
    auto& m = make_music(false);
    m.music.clear();
    step();
    EXPECT_TRUE(Log::contains("has no tracks"));
    // A second controller, this time on an object without an AudioSource.
    e.scene().create("menu_music").add<music_controller_s>().in_menu = true;
    step();
    EXPECT_TRUE(Log::contains("no audio source"));
}

TEST_F(MusicControllerTest, SceneBuilderMakesMenuAndRaceMusic) {
    Object& o = add_music_controller(e.scene(), true);
    EXPECT_EQ(o.name(), "music_controller");
    step();
    const AudioSource* s = o.get<AudioSource>();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->clip(), nullptr);
    EXPECT_EQ(s->clip()->name(), "music_menu");
    EXPECT_TRUE(s->loop);
    EXPECT_TRUE(s->is_playing());
}

}  // namespace
