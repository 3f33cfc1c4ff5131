/*
 * Checks that a hit barrel explodes once, that its blast and sound go after a fixed number of
 * steps, and that a finished lap brings a fresh set. The fixture registers the templates, loads a
 * track and starts the race; the tests then call the car's contact handler or send messages to a
 * barrel, and step the engine to see the delayed effects.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_source.hpp"
#include "race/barrel_s.hpp"
#include "race_fixture.hpp"
#include "touching.hpp"

using namespace sl;
using sl::testing_race::RaceFixture;
using sl::testing_race::TestTrack;

namespace {

// These are also the names of the objects made from the templates, which is how copies() finds
// them.
constexpr const char* set_template = "test_barrel_set";
constexpr const char* blast_template = "test_barrel_blast";
constexpr const char* sound_template = "test_barrel_sound";

// Two barrels under one set object, far off the road, as the track builder
// lays them out; the track's set-up names the set, so the car lays it out
// again each lap.
class Barrels : public RaceFixture {
protected:
    // The templates are registered before load(), because the track's extra set-up instantiates
    // the set while loading. With with_set false the set-up names no set and none is placed.
    void ready(bool with_set = true) {
        e.templates().add(blast_template, [](Object&) {});
        e.templates().add(sound_template, [](Object& root) { root.add<AudioSource>(); });
        e.templates().add(set_template, [](Object& root) {
            root.set_tag("tag_barrel_set");
            for (int k = 0; k < 2; ++k) {
                Object& b = root.scene().create("a barrel", &root);
                b.set_tag("tag_barrel");
                b.transform.set_local_position(Vec3(-100, 0, 10.0f * static_cast<float>(k)));
                b.add<BoxCollider>(Vec3(1, 1.3f, 1));
                auto& script = b.add<barrel_s>();
                script.exp = Template(blast_template);
                script.sound_barrel = Template(sound_template);
            }
        });
        TestTrack t;
        if (with_set)
            t.extra = [](Scene& s) {
                s.find("controller")->get<TrackSetup>()->barrels_template = set_template;
                s.instantiate(Template(set_template));
            };
        load(t);
        start_racing();
        step(5);
    }
    Object* barrel_set() { return e.scene().find_with_tag("tag_barrel_set"); }
    std::vector<Object*> barrels() { return e.scene().find_all_with_tag("tag_barrel"); }
    std::vector<Object*> copies(const char* name) {
        std::vector<Object*> out;
        // Skips objects marked destroyed, which the scene may still list until a later step.
        for (const auto& o : e.scene().objects())
            if (o->name() == name && !o->destroyed()) out.push_back(o.get());
        return out;
    }
    // Calls the contact handler directly, so the car need not drive to the barrel. The speed is
    // set anew on each call, which hides what an earlier hit took off.
    void hit(Object& barrel, float speed) {
        car->speed = speed;
        car->on_collision_stay(testing_race::touching(barrel));
    }
    // Passes the points from 1 up to the last and then touches the finish. It does not step
    // afterwards, so the caller must step to see the set change.
    void drive_a_lap() {
        for (int k = 1; k < track.points; ++k) pass(k);
        touch_finish();
    }
};

TEST_F(Barrels, ABarrelHitAtHalfSpeedExplodesOnceAndIsGone) {
    // Stored before ready() so that the barrels start with it; the profile holds percent, so 60
    // becomes a volume of 0.6.
    store().set_float("sound_value", 60);
    ready();
    ASSERT_EQ(barrels().size(), 2u);
    Object& barrel = *barrels().front();
    auto& script = *barrel.get<barrel_s>();
    EXPECT_EQ(barrel.name(), "barrel") << "named at its creation";
    EXPECT_FLOAT_EQ(script.sound_value, 0.6f);
    const Vec3 at = barrel.transform.position();
    const float hp = car->hp;

    hit(barrel, 0.5f);
    barrel.send("up", 0.7f);  // an opponent in the same step
    EXPECT_EQ(script.start_flag, 1);
    EXPECT_FLOAT_EQ(script.speed, 0.5f) << "the speed of the first hit";
    // Only marked so far: script and barrel are still read below, and must not be used after the
    // next step.
    EXPECT_TRUE(barrel.destroyed());
    // The hit costs 0.15 divided by the armor, plus hp_down_coll undivided. The speed loss is
    // divided by the hydraulics: at 2 it would be 0.005, leaving 0.495. The opponent's message
    // goes to the barrel alone, so the car pays once.
    EXPECT_NEAR(car->hp, hp - 0.15f / car->armor - car->hp_down_coll, 1e-6f);
    EXPECT_NEAR(car->speed, 0.5f - 0.01f / car->hydraulics, 1e-6f);
    EXPECT_GE(controller->quake_bias, 0.1f) << "the hit shakes the camera";

    const auto blasts = copies(blast_template);
    ASSERT_EQ(blasts.size(), 1u) << "one explosion";
    EXPECT_EQ(blasts.front()->transform.position(), at);
    EXPECT_EQ(blasts.front()->transform.rotation(), Quat(1, 0, 0, 0));
    ASSERT_TRUE(script.my_sound_barrel);
    EXPECT_EQ(script.my_sound_barrel->transform.position(), at);
    EXPECT_FLOAT_EQ(script.my_sound_barrel->get<AudioSource>()->volume(), 0.6f);

    step();
    EXPECT_EQ(barrels().size(), 1u) << "the other barrel still stands";
    // 1 + 74 = 75 steps since the hit, the last one with the blast still there; the next step
    // makes 76.
    step(74);
    EXPECT_EQ(copies(blast_template).size(), 1u) << "the explosion lasts a second (76 steps)";
    step();
    EXPECT_TRUE(copies(blast_template).empty());
    EXPECT_TRUE(copies(sound_template).empty());
}

TEST_F(Barrels, ChangeVolumeRereadsTheProfile) {
    ready();
    auto& script = *barrels().front()->get<barrel_s>();
    store().set_float("sound_value", 25);
    // No step runs between the store and the check, so the new volume comes from this message.
    barrels().front()->send("change_volume");
    EXPECT_FLOAT_EQ(script.sound_value, 0.25f);
}

TEST_F(Barrels, TheSetStandsAgainOneStepAfterEveryLapButTheFirst) {
    ready();
    EXPECT_EQ(car->barrels_set.name(), set_template) << "from the track's set-up";
    Object* first = barrel_set();
    ASSERT_NE(first, nullptr);
    cross_finish();  // starts lap 1: the set stays
    EXPECT_EQ(barrel_set(), first);
    EXPECT_EQ(car->create_barrels, 0);

    // One barrel is blown up first, so that finding two later shows the set was made anew and not
    // just kept.
    barrels().front()->send("up", 0.4f);
    step();
    ASSERT_EQ(barrels().size(), 1u);

    drive_a_lap();
    step();  // the lap's step: the old set goes, the counter runs
    EXPECT_EQ(barrel_set(), nullptr);
    EXPECT_TRUE(barrels().empty());
    // For this one step there is no set at all; the next step makes the new one and brings the
    // counter back to 0.
    EXPECT_EQ(car->create_barrels, 2);
    step();
    Object* fresh = barrel_set();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, first);
    EXPECT_EQ(car->my_barrels_set.get(), fresh);
    EXPECT_EQ(fresh->transform.position(), Vec3(0)) << "at the template's own place";
    EXPECT_EQ(car->create_barrels, 0);
    const auto standing = barrels();
    ASSERT_EQ(standing.size(), 2u) << "every barrel stands again";
    for (Object* b : standing) EXPECT_EQ(b->get<barrel_s>()->start_flag, 0);
    step(20);
    EXPECT_EQ(barrel_set(), fresh) << "made once per lap";
}

TEST_F(Barrels, ATrackWithoutBarrelsSkipsTheRemovalAndTheRelayout) {
    ready(false);
    EXPECT_TRUE(car->barrels_set.empty());
    cross_finish();
    drive_a_lap();
    // Three steps outlast the two in which a set would be removed and laid out again, so a late
    // start of the counter would show.
    step(3);
    EXPECT_EQ(car->create_barrels, 0);
    EXPECT_EQ(barrel_set(), nullptr);
}

}  // namespace
