/*
 * Exercises what an opponent meets on the track: point triggers, lane switches, the put-back of a
 * stuck or fallen car, ramps, barrels and obstacles. Triggers reported by touch_point() and
 * touch_finish() are only collected; the next step() compares them with the current target and
 * empties the list, so a pass needs a touch and then a step. Contacts go straight to
 * on_collision_stay() through touch() and act at once, while the steps between them let cool-downs
 * run. This way the tests can expect exact values and step counts without steering the car into
 * anything.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "opponent_fixture.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/collision.hpp"
#include "race/barrel_s.hpp"

using namespace sl;
using sl::testing_opponents::OpponentFixture;

namespace {

// Counts the "up" messages a barrel gets.
struct barrel_probe : Behaviour {
    std::vector<float> ups;
    void up(float v) { ups.push_back(v); }
    const MessageTable& messages() const override {
        // Static, because the function returns a reference that must outlive the call.
        static const MessageTable t{{"up", &barrel_probe::up}};
        return t;
    }
};

class OpponentTrack : public OpponentFixture {
protected:
    // A contact with an object of that name, as the physics reports it.
    void touch(Object& other) {
        // Both fields name the same object, so it does not matter here which of them the handler
        // reads.
        Collision c;
        c.object = &other;
        c.body_object = &other;
        opp->on_collision_stay(c);
    }
    Object& thing(const char* name) { return e.scene().create(name); }
};

TEST_F(OpponentTrack, OnlyTheCurrentTargetsTriggerCounts) {
    load();
    start_racing();
    // Heading for point 0: another point's trigger does not count, the finish does.
    touch_point(1);
    step();
    EXPECT_EQ(opp->current_point, 0);
    touch_finish();
    step();
    EXPECT_EQ(opp->current_point, 1);
    EXPECT_EQ(opp->points_passed, 1);
    // The position of the part just passed is kept as the place where a stuck car is put back.
    EXPECT_EQ(opp->save_point, Vec3(lane_x(1), 0, 0));
    // Heading for point 1: the finish, point 2 and point 0 do not count; point 1 does.
    for (int k : {2, 0}) {
        touch_point(k);
        touch_finish();
        step();
        EXPECT_EQ(opp->current_point, 1) << "point " << k;
    }
    touch_point(1);
    step();
    EXPECT_EQ(opp->current_point, 2);
    EXPECT_EQ(opp->points_passed, 2);
    EXPECT_EQ(opp->trigger_count, 0) << "the list is emptied every step";
}

TEST_F(OpponentTrack, AfterTheLastPointOnlyTheFinishCounts) {
    load(4);
    start_racing();
    // Starts at the last of the four points, 0 to 3, without driving the lap. Passing 3 wraps the
    // target to 0 and counts as one pass; the finish is the second.
    opp->current_point = 3;
    touch_point(3);
    step();
    EXPECT_EQ(opp->current_point, 0);
    touch_point(0);
    step();
    EXPECT_EQ(opp->current_point, 0) << "point 0's own trigger stands in for nothing";
    touch_finish();
    step();
    EXPECT_EQ(opp->current_point, 1);
    EXPECT_EQ(opp->points_passed, 2);
}

TEST_F(OpponentTrack, TenDistinctTriggersAreRememberedBetweenTwoSteps) {
    load(12);
    start_racing();
    // Points 0 to 9 fill the ten places, the repeated 0 takes none, and 11 finds no room. The step
    // therefore sees no trigger for its target and keeps heading for 11.
    opp->current_point = 11;
    for (int k = 0; k < 10; ++k) touch_point(k);
    touch_point(0);  // already listed
    EXPECT_EQ(opp->trigger_count, 10);
    touch_point(11);  // the eleventh is not recorded
    step();
    EXPECT_EQ(opp->current_point, 11);
}

// Replays the two draws of a pass: a switch when the second is above 0.65,
// to lane ceiling(first x 5).
int lane_drawn() {
    // The order of the draws matters: the lane comes first, the chance second. Draws of 0.5 and
    // 0.7 give ceiling(2.5) = 3; 0.5 and 0.65 give 0, which means no switch.
    const float r1 = Random::value();
    const float r2 = Random::value();
    return r2 > 0.65f ? static_cast<int>(std::ceil(r1 * 5)) : 0;
}

TEST_F(OpponentTrack, LaneSwitchesReplaceEntriesForGood) {
    load(5);
    start_racing();
    std::array<int, 5> lane_of{1, 1, 1, 1, 1};  // the lane each entry points at
    int switches = 0;
    for (int pass = 0; pass < 15; ++pass) {  // three laps
        const std::uint64_t seed = 1000 + static_cast<std::uint64_t>(pass);
        // Seeding twice with the same value lets the test look ahead: it reads the two draws,
        // rewinds, and the step then draws the same ones. This works only while the pass makes the
        // first two draws after seeding.
        Random::seed(seed);
        const int lane = lane_drawn();
        Random::seed(seed);
        const int k = opp->current_point;
        if (k == 0)
            touch_finish();
        else
            touch_point(k);
        step();
        const int next = opp->current_point;
        ASSERT_EQ(next, (k + 1) % 5);
        // A switch rewrites the entry of the next target, not of the one just passed. A first draw
        // of 0 would give lane 0, which counts as no switch.
        if (lane >= 1 && lane <= 5) {
            lane_of[static_cast<std::size_t>(next)] = lane;
            ++switches;
        }
        // All five entries are compared after each pass, so a lane chosen in one lap must survive
        // the following laps until another switch hits the same entry.
        for (int i = 0; i < 5; ++i)
            ASSERT_EQ(opp->array_points[static_cast<std::size_t>(i)],
                      Vec3(lane_x(lane_of[static_cast<std::size_t>(i)]), 0, 40.0f * static_cast<float>(i)))
                << "entry " << i << " after pass " << pass;
    }
    EXPECT_GE(switches, 3) << "the seeds chosen switch lanes a few times";
}

TEST_F(OpponentTrack, StuckFor200StepsIsPutBackAtTheLastPassedPart) {
    // A crawl of 0.04 per step covers less than 0.3 in the 5-step measure.
    // (A wall is no sure hold: the car bounces off it now and then.)
    load();
    start_racing();
    opp->array_points.fill(Vec3(0, 0, 200));
    opp->save_point = Vec3(lane_x(1), 2, 40);
    // At 0.04 the car covers 0.2 in five steps, below the 0.3 that counts as moving. The limit is
    // lowered along with the speed, or the car would accelerate out of the crawl.
    opp->max_car_speed = 0.04f;
    opp->speed_correction = 0;
    opp->speed = 0.04f;
    step(20);
    ASSERT_LT(car_object().transform.position().z, 4.0f);
    ASSERT_GT(opp->reset_position, 0) << "crawling counts as stuck";
    int steps = 20;
    // Only the put-back can carry the car past z = 30: even at the raised limit of 0.048, 400
    // steps cover about 19 units.
    while (car_object().transform.position().z < 30 && steps < 400) {
        step();
        ++steps;
    }
    EXPECT_NEAR(car_object().transform.position().z, 40, 0.01f);
    EXPECT_NEAR(car_object().transform.position().x, lane_x(1), 0.01f);
    EXPECT_EQ(opp->reset_position, 0);
    // The range allows for a count that begins some steps after the crawl does.
    EXPECT_GE(steps, 200);
    EXPECT_LE(steps, 210);
}

TEST_F(OpponentTrack, FallenCarGoesBackAbove_finishBeforeAnyPointWasPassed) {
    load();
    start_racing();
    car_object().transform.set_position(Vec3(0, -30, 0));
    // Counting starts from 0 here, so the counter reads 199 after 199 steps; the 200th step puts
    // the car back and clears it.
    opp->reset_position = 0;
    step(199);
    EXPECT_LT(car_object().transform.position().y, -30.0f);
    EXPECT_EQ(opp->reset_position, 199);
    step();
    const Vec3 p = car_object().transform.position();
    EXPECT_EQ(Vec2(p.x, p.z), Vec2(1000, -20));
    EXPECT_NEAR(p.y, 5, 0.01f) << "one physics step after the put-back";
    EXPECT_EQ(opp->reset_position, 0);
    EXPECT_EQ(opp->speed, 0.0f);
    EXPECT_LT(glm::length(body().velocity()), 0.2f) << "put back at rest";
}

TEST_F(OpponentTrack, RampBoostsAtMostOncePer101RacingSteps) {
    load();
    start_racing();
    Object& ramp = thing("tramplin");
    step(100);
    // A boost needs a counter of at least 101, and the boost itself sets it back to 0.
    ASSERT_GE(opp->one_tramplin, 101);
    opp->speed = 0.4f;
    touch(ramp);
    EXPECT_FLOAT_EQ(opp->speed, 0.6f);
    EXPECT_EQ(opp->one_tramplin, 0);
    step(100);
    opp->speed = 0.4f;
    touch(ramp);
    // After 100 steps the counter is one short; the single step below completes 101 and the same
    // contact boosts again.
    EXPECT_FLOAT_EQ(opp->speed, 0.4f) << "100 steps later: no second boost";
    EXPECT_FLOAT_EQ(opp->hp, 1) << "a ramp is no obstacle";
    step();
    opp->speed = 0.4f;
    touch(ramp);
    EXPECT_FLOAT_EQ(opp->speed, 0.6f);
}

TEST_F(OpponentTrack, BarrelExplodesOnlyForACarAheadOfThePlayer) {
    load();
    start_racing();
    step(5);
    struct Case {
        int mine;
        int players;
        bool ahead;
    };
    for (const Case c : {Case{3, 2, true}, Case{2, 2, false}, Case{1, 2, false}}) {
        SCOPED_TRACE(testing::Message() << c.mine << " against " << c.players);
        set_progress(*opp, c.mine, 0.05f);
        set_progress(*player, c.players, c.ahead ? 0.0009f : 0.05f);
        Object& barrel = thing("barrel");
        auto& probe = barrel.add<barrel_probe>();
        opp->hp = 1;
        // Keeps the four-step cool-down between contacts from hiding the 0.005 contact damage,
        // since only one step separates the cases.
        opp->damage_rel = 10;
        opp->speed = 0.5f;
        touch(barrel);
        if (c.ahead) {
            ASSERT_EQ(probe.ups.size(), 1u);
            // The message carries the speed after the contact loss, 0.5 - 0.01, so the slow-down
            // has to come before the send. Health drops by 0.005 for the contact and 0.3 for the
            // blast, to 0.695.
            EXPECT_FLOAT_EQ(probe.ups[0], 0.49f);
            EXPECT_FLOAT_EQ(opp->hp, 1 - 0.005f - 0.3f);
            EXPECT_FALSE(barrel.destroyed()) << "the barrel removes itself";
        } else {
            EXPECT_TRUE(probe.ups.empty());
            EXPECT_TRUE(barrel.destroyed());
            EXPECT_FLOAT_EQ(opp->hp, 1 - 0.005f) << "only the ordinary contact damage";
        }
        step();
    }
}

TEST_F(OpponentTrack, ABarrelHitByACarAheadGoesOffOnceAndIsGone) {
    int sounds = 0;
    // The template only counts how often it is created, which shows how many times the barrel went
    // off.
    e.templates().add("test_barrel_sound", [&sounds](Object&) { ++sounds; });
    load();
    start_racing();
    set_progress(*opp, 3, 0.05f);
    set_progress(*player, 1, 0.0005f);
    Object& barrel = thing("a barrel");
    auto& b = barrel.add<barrel_s>();
    b.sound_barrel = Template("test_barrel_sound");
    // The barrel takes its proper name in this step; an earlier contact would meet an object still
    // called "a barrel".
    step();
    EXPECT_EQ(barrel.name(), "barrel") << "named at its creation";
    opp->speed = 0.6f;
    touch(barrel);
    // No step lies between the two contacts. The second must not set the barrel off again, so the
    // sound count stays at 1 and the barrel keeps the 0.59 of the first.
    touch(barrel);
    EXPECT_EQ(b.start_flag, 1);
    EXPECT_FLOAT_EQ(b.speed, 0.59f);
    EXPECT_EQ(sounds, 1);
    EXPECT_TRUE(barrel.destroyed());
    EXPECT_FALSE(Log::contains("no handler")) << "the barrel takes \"up\"";
}

TEST_F(OpponentTrack, ContactsSlowAndDamageAtMostEveryFourSteps) {
    load();
    start_racing();
    Object& rock = thing("rock");
    step(10);
    opp->speed = 0.5f;
    touch(rock);
    EXPECT_FLOAT_EQ(opp->speed, 0.49f);
    EXPECT_FLOAT_EQ(opp->hp, 0.995f);
    touch(rock);
    EXPECT_FLOAT_EQ(opp->hp, 0.995f) << "cool-down";
    // Three steps are one short of the cool-down; the fourth allows the next loss, from 0.995 to
    // 0.99.
    step(3);
    touch(rock);
    EXPECT_FLOAT_EQ(opp->hp, 0.995f);
    step();
    touch(rock);
    EXPECT_FLOAT_EQ(opp->hp, 0.99f);
    // Slow cars lose neither speed nor health.
    step(10);
    // The cool-down is over by now, so the low speed alone keeps the health at 0.99.
    opp->speed = 0.1f;
    touch(rock);
    EXPECT_FLOAT_EQ(opp->speed, 0.1f);
    EXPECT_FLOAT_EQ(opp->hp, 0.99f);
}

TEST_F(OpponentTrack, NoContactDamageBeforeTheStart) {
    load();
    step(50);
    // At this speed the same contact costs 0.005 during a race, so a health of 1 shows that the
    // start signal decides.
    opp->speed = 0.5f;
    touch(thing("rock"));
    EXPECT_FLOAT_EQ(opp->hp, 1);
}

}  // namespace
