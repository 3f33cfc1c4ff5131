/*
 * Drives the race's engine sound script against a test car and real audio sources, and checks the
 * volume and pitch it gives them. The fixture builds the sound object by hand, and tests then set
 * the car's fields or the input and advance time. Throttle presses and pitch are checked through
 * frame updates, while swelling, squeaking and scraping are checked through fixed steps, because
 * their counters and fades move by a set amount per step. The last tests cover the volume refresh
 * message and the builder that makes the same object for a real race.
 */
#include <gtest/gtest.h>

#include "audio/sound_control_s.hpp"
#include "audio/sound_engine_s.hpp"
#include "audio_test_util.hpp"
#include "content/scene_sounds.hpp"
#include "hud/hud_fixture.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/one_shot.hpp"

using namespace sl;

namespace {

// "sound_engine" with its three looping sources and a start sound that
// copies a short clip, beside the player's car.
class SoundEngineTest : public testing_hud::HudFixture {
protected:
    // The sources and the template must be assigned before start_all, because the script sets up
    // its loop when it starts.
    SoundEngineTest() {
        e.templates().add("start_sound", [this](Object& root) { OneShot::attach(root, clip); });
        Object& o = e.scene().create("sound_engine");
        engine = &o.add<sound_engine_s>();
        engine->sound_engine_loop_obj = source_child(o, "loop", true, loop);
        engine->sound_tire_obj = source_child(o, "tire", false, tire);
        engine->sound_scratch_obj = source_child(o, "scratch", true, scratch);
        engine->sound_engine_start = Template("start_sound");
        start_all();
    }
    // Makes a child with one source, hands the source back through out and returns the reference
    // the script wants. The volume ends at 0, so any sound a test hears was set by the script. The
    // playing flag differs so that the tire source shows whether the script started it.
    ObjRef source_child(Object& parent, const char* name, bool playing, AudioSource*& out) {
        Object& c = e.scene().create(name, &parent);
        out = &c.add<AudioSource>();
        out->set_clip(clip);
        out->loop = true;
        if (playing) out->play();
        out->set_volume(0);
        return c.ref();
    }
    // Counts the copies now in the scene, which is why tests compare it before and after an
    // action.
    int start_sounds() { return static_cast<int>(named("start_sound").size()); }
    void racing_at(float speed) {
        car->start_race = 1;
        car->speed = speed;
    }
    // A frame's script update, without the fixed steps a whole frame would run.
    void update_frame() {
        // The order matters: the scripts must see this frame's key press before next_frame ends
        // it. After that the key counts as held, no longer as newly pressed.
        e.scene().update_all();
        e.input.next_frame();
    }

    ClipRef clip = test::sine_clip(0.5);
    // These pointers are filled in by the constructor and owned by the scene, which must outlive
    // their use.
    sound_engine_s* engine = nullptr;
    AudioSource *loop = nullptr, *tire = nullptr, *scratch = nullptr;
};

TEST(EnginePitch, FollowsRevsBeforeTheStartAndSpeedWhileRacing) {
    // Before the start the revs decide: 0 and below give 0.5, and 0.5 gives 1.7. While racing the
    // revs are ignored and a positive speed gives 0.5 + speed, so 0.8 gives 1.3. At zero or
    // negative speed the current pitch is kept, as the last two cases show.
    const struct {
        int start_race;
        float first_speed, speed, current, pitch;
    } cases[] = {
        {0, 0, 0, 1, 0.5f},      {0, 0.5f, 0, 1, 1.7f}, {0, -0.1f, 0, 1, 0.5f},
        {1, 0.7f, 0.8f, 1, 1.3f}, {1, 0, 0, 1.25f, 1.25f}, {1, 0, -0.2f, 0.9f, 0.9f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(sound_engine_s::engine_pitch(c.start_race, c.first_speed, c.speed, c.current), c.pitch, 1e-5)
            << "start " << c.start_race << " revs " << c.first_speed << " speed " << c.speed;
}

TEST_F(SoundEngineTest, CreationSetsTheLoopAndFramesSetItsPitch) {
    EXPECT_FLOAT_EQ(engine->sound_value, 0.8f);
    EXPECT_FLOAT_EQ(loop->volume(), 0.8f);
    EXPECT_FLOAT_EQ(loop->pitch(), 0.5f);
    // Revs count only until racing_at sets start_race. After it the pitch is 0.5 + 0.6 = 1.1,
    // although first_speed is still 0.5.
    car->first_speed = 0.5f;
    update_frame();
    EXPECT_NEAR(loop->pitch(), 1.7f, 1e-5);
    racing_at(0.6f);
    update_frame();
    EXPECT_NEAR(loop->pitch(), 1.1f, 1e-5);
}

TEST_F(SoundEngineTest, ThrottleStartsTheEngineSoundUnlessPausedOrMoving) {
    e.input.press(Key::W);
    update_frame();
    ASSERT_EQ(start_sounds(), 1);
    Object* sound = named("start_sound")[0];
    EXPECT_EQ(sound->parent(), e.scene().find("sound_engine"));
    EXPECT_FLOAT_EQ(sound->get<AudioSource>()->volume(), 0.8f);
    update_frame();
    EXPECT_EQ(start_sounds(), 1) << "held, not pressed again";
    e.input.release(Key::W);
    update_frame();

    e.time.time_scale = 0;
    // The second throttle key, pressed while time stands still. It is released again before time
    // resumes, so the pause cannot leave a press behind for the next check.
    e.input.press(Key::Up);
    update_frame();
    EXPECT_EQ(start_sounds(), 1) << "paused";
    e.input.release(Key::Up);
    update_frame();
    e.time.time_scale = 1;

    car->speed = 0.3f;
    e.input.press(Key::W);
    update_frame();
    EXPECT_EQ(start_sounds(), 1) << "already moving";
}

// A finger is a held flag with no press event, so the script must notice the change from free to
// held by itself. A key added to a held finger is no such change. The play_engine_start message
// skips that test but still needs the throttle held.
TEST_F(SoundEngineTest, TouchAcceleratorCountsAsTheThrottle) {
    held_flags::set(input_source::touch, control::accelerate, true);
    update_frame();
    EXPECT_EQ(start_sounds(), 1);
    e.input.press(Key::W);  // a key on top of a finger already holding
    update_frame();
    EXPECT_EQ(start_sounds(), 1);
    engine->object().send("play_engine_start");
    EXPECT_EQ(start_sounds(), 2);
    // Both the finger and the key have to go, since either one alone keeps the throttle held.
    held_flags::clear_all();
    e.input.release(Key::W);
    update_frame();
    engine->object().send("play_engine_start");
    EXPECT_EQ(start_sounds(), 2) << "throttle free: no start sound";
}

// The limits scale with the sound volume of 0.8. Below 70 % of it, 0.56, the throttle adds 0.02 a
// step, so 0.5 becomes 0.52. From 0.6 a moving car loses 0.02 a step toward 50 %, which is 0.4. At
// rest without throttle the loop jumps straight to 0.4 and pitch 0.5.
TEST_F(SoundEngineTest, ThrottleSwellsTheLoopAndIdleSettlesIt) {
    loop->set_volume(0.5f);
    e.input.press(Key::W);
    step();
    EXPECT_NEAR(loop->volume(), 0.52f, 1e-5) << "below 70 % of the sound volume";
    loop->set_volume(0.6f);
    car->speed = 0.1f;
    step();
    EXPECT_NEAR(loop->volume(), 0.58f, 1e-5) << "moving: back toward 50 %";
    racing_at(0);
    e.input.release(Key::W);
    loop->set_pitch(1.3f);
    step();
    EXPECT_FLOAT_EQ(loop->pitch(), 0.5f);
    EXPECT_FLOAT_EQ(loop->volume(), 0.4f);
}

// Traces turn_time through a full cycle. Two keys bring it to 2 in one step, which starts the
// squeak, and one key adds 1 a step, so 297 more give 299. The next step reaches 300 and resets it
// to 0, and the volume drops by 0.05 in that step.
TEST_F(SoundEngineTest, SqueakStartsAtTurnTimeTwoAndFadesWhenSlowOrAfter300) {
    racing_at(0.8f);
    e.input.press(Key::A);
    e.input.press(Key::D);
    step();
    EXPECT_EQ(engine->turn_time, 2) << "both keys: 2 per step";
    EXPECT_TRUE(tire->is_playing());
    EXPECT_FLOAT_EQ(tire->volume(), 0.8f);
    e.input.release(Key::D);
    step(297);
    EXPECT_EQ(engine->turn_time, 299);
    EXPECT_FLOAT_EQ(tire->volume(), 0.8f);
    step();
    EXPECT_EQ(engine->turn_time, 0) << "reset at 300";
    EXPECT_NEAR(tire->volume(), 0.75f, 1e-5);
    step();
    EXPECT_EQ(engine->turn_time, 1);
    step();
    EXPECT_FLOAT_EQ(tire->volume(), 0.8f) << "restarts at 2";

    car->grave = 0.3f;  // in the air
    // Fifteen steps take 0.75 off 0.8 and leave 0.05, so the source is still playing. The
    // sixteenth reaches 0 and stops it.
    step(15);
    EXPECT_NEAR(tire->volume(), 0.05f, 1e-4);
    EXPECT_TRUE(tire->is_playing());
    step();
    EXPECT_FLOAT_EQ(tire->volume(), 0);
    EXPECT_FALSE(tire->is_playing()) << "stops once silent";
}

// Steering before the start must not build up turn_time, or the squeak would come on the first
// racing step. Counting from 0, one key reaches 2 on the second.
TEST_F(SoundEngineTest, OneKeyFromRestSqueaksOnTheSecondStepAndNotBeforeTheStart) {
    e.input.press(Key::Left);
    car->speed = 0.8f;
    step(3);
    EXPECT_EQ(engine->turn_time, 0) << "before the start";
    car->start_race = 1;
    step();
    EXPECT_FALSE(tire->is_playing());
    step();
    EXPECT_TRUE(tire->is_playing());
}

TEST_F(SoundEngineTest, NothingScrapesAtTheStartWithNothingTouched) {
    racing_at(0.5f);
    // Looking after each step, not just at the end, also catches a scrape that sounds briefly and
    // fades.
    for (int k = 0; k < 5; ++k) {
        step();
        EXPECT_FLOAT_EQ(scratch->volume(), 0) << "racing step " << k + 1;
    }
}

// A contact with damage_rel at 2 sets the full volume. With 3 the sound fades by 0.1 a step: three
// steps give 0.5, and the next six are one more than needed, so the volume must also stop at 0.
TEST_F(SoundEngineTest, ScrapeSoundsAfterADamagingContactAndFades) {
    racing_at(0.5f);
    car->contact_hits = 1;
    car->damage_rel = 2;
    step();
    EXPECT_FLOAT_EQ(scratch->volume(), 0.8f);
    car->damage_rel = 3;
    step(3);
    EXPECT_NEAR(scratch->volume(), 0.5f, 1e-5);
    step(6);
    EXPECT_FLOAT_EQ(scratch->volume(), 0);
}

TEST_F(SoundEngineTest, VolumesFollowTheProfileOnRefresh) {
    // The profile holds hundredths, so 40 becomes 0.4. Nothing changes until the refresh message
    // arrives.
    profile_file.store->set_float("sound_value", 40);
    engine->object().send("refresh_volume");
    EXPECT_FLOAT_EQ(engine->sound_value, 0.4f);
    EXPECT_FLOAT_EQ(loop->volume(), 0.4f);

    Object& ambient = e.scene().create("birds");
    auto& source = ambient.add<AudioSource>();
    source.set_volume(1);
    ambient.add<sound_control_s>();
    ambient.send("refresh_volume");
    EXPECT_FLOAT_EQ(source.volume(), 0.4f);
    EXPECT_EQ(Log::error_count(), 0);
    // A sound_control_s without a source must log the problem instead of failing. The error count
    // is checked before this line because this call is meant to add to the log.
    e.scene().create("mute").add<sound_control_s>().refresh_volume();
    EXPECT_TRUE(Log::contains("no audio source"));
}

TEST_F(SoundEngineTest, SceneBuilderMakesTheRaceSoundObjects) {
    // The fixture already has a sound_engine object, so the test keeps to the returned one instead
    // of finding it by name. flush_start runs its start code, which fills the source pointers
    // checked below.
    Object& built = add_sound_engine(e.scene());
    e.scene().flush_start();
    EXPECT_EQ(built.tag(), "tag_sound");
    auto* s = built.get<sound_engine_s>();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->sound_engine_loop, nullptr);
    ASSERT_NE(s->sound_tire, nullptr);
    ASSERT_NE(s->sound_scratch, nullptr);
    EXPECT_TRUE(s->sound_engine_loop->is_playing());
    EXPECT_FALSE(s->sound_tire->is_playing());
    // The scrape source runs from the beginning at volume 0, so a contact only has to raise its
    // volume. The tire source is started when needed.
    EXPECT_TRUE(s->sound_scratch->is_playing());
    EXPECT_FLOAT_EQ(s->sound_scratch->volume(), 0);
    // What the options window sends on closing reaches every sound object.
    for (Object* o : e.scene().find_all_with_tag("tag_sound")) o->send("refresh_volume");
    EXPECT_EQ(Log::error_count(), 0);
}

}  // namespace
