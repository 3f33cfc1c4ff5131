#include <gtest/gtest.h>

#include "race/tramplin_s.hpp"
#include "race_fixture.hpp"
#include "touching.hpp"

using namespace sl;
using sl::testing_race::RaceFixture;
using sl::testing_race::TestTrack;

namespace {

// A ramp as the track builds it: the script on the parent, the touchable
// collider "tramplin" below it. Far off the road, so only handed contacts count.
Object& ramp(Scene& s, const std::string& name, Vec3 at) {
    Object& r = s.create(name);
    r.set_tag("tag_tramplin");
    r.transform.set_position(at);
    r.add<tramplin_s>();
    s.create("tramplin", &r).add<BoxCollider>(Vec3(8, 1, 10));
    return r;
}

class Ramps : public RaceFixture {
protected:
    void ready(std::function<void(Scene&)> extra) {
        TestTrack t;
        t.extra = std::move(extra);
        load(t);
        start_racing();
        step(5);
    }
    // The car touches the collider of `o` (the "tramplin" child of a ramp) at `speed`.
    void touch(Object& o, float speed) {
        car->speed = speed;
        car->on_collision_stay(testing_race::touching(o));
    }
    Object& road() { return *e.scene().find("road"); }
    Object& surface(const char* ramp_name) { return *e.scene().find(ramp_name)->child("tramplin"); }
    tramplin_s& script(const char* ramp_name) { return *e.scene().find(ramp_name)->get<tramplin_s>(); }
    // Passes every control point of the lap, then the finish line.
    void drive_a_lap() {
        for (int k = 1; k < track.points; ++k) pass(k);
        cross_finish();
    }
};

TEST_F(Ramps, EachRampBoostsOncePerLapFromTheFirstFinishCrossingOn) {
    ready([](Scene& s) { ramp(s, "ramp_a", Vec3(-100, 0, 0)); });
    ASSERT_EQ(car->all_tramplines.size(), 1u);
    touch(road(), 0.5f);
    touch(surface("ramp_a"), 0.5f);
    EXPECT_FLOAT_EQ(car->speed, 0.5f) << "no boost before the first crossing of the finish line";
    EXPECT_EQ(script("ramp_a").allow_jump, 0);

    cross_finish();
    EXPECT_EQ(script("ramp_a").allow_jump, 1) << "armed by the first crossing";
    touch(road(), 0.5f);
    touch(surface("ramp_a"), 0.5f);
    EXPECT_FLOAT_EQ(car->speed, 0.75f);
    EXPECT_EQ(script("ramp_a").allow_jump, 0) << "used up";
    EXPECT_EQ(car->tramplin_s.get(), &script("ramp_a"));

    touch(road(), 0.5f);
    touch(surface("ramp_a"), 0.5f);
    EXPECT_FLOAT_EQ(car->speed, 0.5f) << "the second time in the same lap";

    drive_a_lap();
    EXPECT_EQ(script("ramp_a").allow_jump, 1) << "armed again at the next crossing";
    touch(road(), 0.6f);
    touch(surface("ramp_a"), 0.6f);
    EXPECT_FLOAT_EQ(car->speed, 0.9f);
}

TEST_F(Ramps, RampStraightOntoRampGivesNoSecondBoost) {
    ready([](Scene& s) {
        ramp(s, "ramp_a", Vec3(-100, 0, 0));
        ramp(s, "ramp_b", Vec3(-100, 0, 12));
    });
    cross_finish();
    touch(road(), 0.5f);
    touch(surface("ramp_a"), 0.5f);
    touch(surface("ramp_a"), 0.75f);  // still on the first ramp in the next step
    EXPECT_FLOAT_EQ(car->speed, 0.75f);
    touch(surface("ramp_b"), 0.75f);
    EXPECT_FLOAT_EQ(car->speed, 0.75f) << "nothing touched between the two ramps";
    EXPECT_EQ(script("ramp_b").allow_jump, 1) << "the second ramp keeps its boost";

    // Anything but a ramp in between, a wall as well as the road, re-opens the check.
    Object& wall = e.scene().create("wall");
    wall.transform.set_position(Vec3(-200, 2, 0));
    wall.add<BoxCollider>(Vec3(1, 4, 30));
    touch(wall, 0.3f);
    touch(surface("ramp_b"), 0.5f);
    EXPECT_FLOAT_EQ(car->speed, 0.75f);
    EXPECT_EQ(script("ramp_b").allow_jump, 0);
}

TEST_F(Ramps, ARampColliderWithoutItsScriptGivesNoBoost) {
    ready([](Scene& s) {
        Object& bare = s.create("bare_ramp");
        bare.transform.set_position(Vec3(-100, 0, 0));
        s.create("tramplin", &bare).add<BoxCollider>(Vec3(8, 1, 10));
    });
    cross_finish();
    touch(road(), 0.5f);
    touch(surface("bare_ramp"), 0.5f);
    EXPECT_FLOAT_EQ(car->speed, 0.5f);
    EXPECT_FALSE(car->tramplin_s);
    EXPECT_EQ(car->allow_tramplin, 0) << "the contact still counts as a ramp contact";
}

}  // namespace
