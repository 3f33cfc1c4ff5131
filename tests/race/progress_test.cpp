/*
 * Checks how a race advances: control points and finish crossings are counted, laps follow from
 * them, and each crossing can bring banners, bonuses, refills and armed ramps. The tests hand the
 * car the triggers of points and finish line instead of driving there, then step the engine and
 * read the car, the display and the controller. The first finish crossing opens lap 1, so a race
 * of three laps takes four crossings. The last test covers the reset of an overturned car to the
 * point it passed last.
 */
#include <gtest/gtest.h>

#include "platform/physics/rigid_body.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "race/tramplin_s.hpp"
#include "race_fixture.hpp"

using namespace sl;
using sl::testing_race::RaceFixture;
using sl::testing_race::TestTrack;

namespace {

class Progress : public RaceFixture {
protected:
    void lap() {
        // Begins at point 1 because the finish crossing stands for point 0. With 10 points a lap
        // adds 9 touches and 1 crossing, 10 in all.
        for (int k = 1; k < track.points; ++k) pass(k);
        cross_finish();
    }
    int count(const std::string& banner) {
        // Counts over all texts since the scene was loaded, so a banner shown once still counts as
        // 1 on later laps.
        return static_cast<int>(std::count(banners().begin(), banners().end(), banner));
    }
};

TEST_F(Progress, TenPointsThreeLaps) {
    load(TestTrack{.points = 10, .laps = 3});
    start_racing();
    step();
    const float fraction = car->start_fraction;
    // What is expected after a crossing. With 10 points, passed is 10 * (lap - 1) + 1, which gives
    // 1, 11, 21 and 31.
    struct Crossing {
        int lap;
        int passed;
        bool last_lap_banner;
        int finished;
    };
    const Crossing crossings[] = {{1, 1, false, 0}, {2, 11, false, 0}, {3, 21, true, 0}, {4, 31, false, 1}};
    cross_finish();
    for (const Crossing& c : crossings) {
        // The first crossing was made before the loop, so the first entry drives no lap. The
        // address test works only because c is a reference into the array.
        if (&c != crossings) lap();
        step();  // the controller looks at the counts in the next step
        SCOPED_TRACE("crossing " + std::to_string(c.lap));
        EXPECT_EQ(hud->curr_lap, c.lap);
        EXPECT_EQ(car->points_passed, c.passed);
        EXPECT_FLOAT_EQ(car->passed_point, static_cast<float>(c.passed) + fraction);
        // The condition groups as (banner or lap > 3) ? 1 : 0. The fourth crossing expects 1
        // because the banner of the third is still in the log.
        EXPECT_EQ(count("LAST LAP!"), c.last_lap_banner || c.lap > 3 ? 1 : 0);
        EXPECT_EQ(car->was_finish, c.finished);
    }
    EXPECT_EQ(car->finish, 1) << "the controller stopped the car";
    EXPECT_EQ(controller->player_place(), 1);
}

TEST_F(Progress, OneLapRaceNeverShowsLastLap) {
    load(TestTrack{.points = 4, .laps = 1});
    start_racing();
    // This crossing opens the only lap, which is also the last one, yet no banner may appear.
    cross_finish();
    lap();
    step();
    EXPECT_EQ(car->was_finish, 1);
    EXPECT_EQ(count("LAST LAP!"), 0);
}

TEST_F(Progress, PointsCountOnlyInOrder) {
    load(TestTrack{.points = 10});
    start_racing();
    cross_finish();
    pass(1);
    EXPECT_EQ(car->current_point, 2);
    pass(3);
    EXPECT_EQ(car->current_point, 2) << "point 3 before point 2 does not count";
    // The finish crossing and point 1 make 2; the early touch of point 3 added nothing.
    EXPECT_EQ(car->points_passed, 2);
    pass(2);
    pass(3);
    EXPECT_EQ(car->current_point, 4);
    EXPECT_EQ(car->points_passed, 4);
    cross_finish();
    EXPECT_EQ(car->current_point, 4) << "the finish line only counts after the last point";
    EXPECT_EQ(car->save_point, car->array_points[3]);
}

TEST_F(Progress, TinyStartFractionStillFinishes) {
    load(TestTrack{.points = 10, .laps = 3});
    car->set_start_fraction(1e-7f);  // vanishes when added to 31 in single precision
    start_racing();
    cross_finish();
    for (int k = 0; k < 3; ++k) lap();
    step();
    // Neighbouring floats near 31 are about 0.000002 apart, so adding 0.0000001 rounds back to 31.
    // The finish must therefore be recognised without passed_point being above 31.
    ASSERT_EQ(car->passed_point, 31.0f) << "the sum lost the fraction";
    EXPECT_EQ(car->was_finish, 1);
}

TEST_F(Progress, LapRefillsAttacksAndNitroUpToFive) {
    struct Case {
        int level;
        int left;
        int after;
    };
    // A crossing fills up to the level but to no more than 5, and takes nothing away: after =
    // max(left, min(level, 5)). Level 8 with 2 left gives 5, while 8 left stays 8.
    const Case cases[] = {{3, 0, 3}, {3, 3, 3}, {8, 8, 8}, {8, 5, 5}, {8, 2, 5}, {0, 0, 0}};
    for (const Case c : cases) {
        store().set_int("lvl_weapon", c.level);
        store().set_int("lvl_nitro", c.level);
        load();
        EXPECT_EQ(car->shot, c.level);
        start_racing();
        car->shot = c.left;
        car->nitro_count = c.left;
        cross_finish();
        EXPECT_EQ(car->shot, c.after) << "level " << c.level << ", " << c.left << " left";
        EXPECT_EQ(car->nitro_count, c.after) << "level " << c.level << ", " << c.left << " left";
    }
}

TEST_F(Progress, LeaderBonusAtEveryCrossingBannerOnlyUntilTheLastLap) {
    load(TestTrack{.points = 3, .laps = 2});
    start_racing();
    step();
    // The bonus is for the leader, so the sums below mean something only if the player is in first
    // place.
    ASSERT_EQ(hud->places[0], "Player");
    const float bonus = car->bonus;
    cross_finish();
    EXPECT_FLOAT_EQ(car->bonus, bonus + 200);
    EXPECT_EQ(count("LEADER BONUS!"), 1);
    lap();
    lap();
    // Three crossings at 200 each make 600: the one that opens the race and one at the end of each
    // of the two laps.
    EXPECT_FLOAT_EQ(car->bonus, bonus + 600);
    EXPECT_EQ(count("LEADER BONUS!"), 2) << "no banner at the final crossing";
}

TEST_F(Progress, LapArmsEveryRamp) {
    TestTrack t;
    t.extra = [](Scene& s) {
        for (int k = 0; k < 2; ++k) s.create("ramp").set_tag("tag_tramplin");
    };
    // The builder calls extra before it attaches the race scripts and settings after that, so the
    // ramps can already be found by tag here.
    t.settings = [](Scene& s) {
        for (Object* o : s.find_all_with_tag("tag_tramplin")) o->add<tramplin_s>();
    };
    load(t);
    start_racing();
    for (Object* o : e.scene().find_all_with_tag("tag_tramplin")) EXPECT_EQ(o->get<tramplin_s>()->allow_jump, 0);
    cross_finish();
    for (Object* o : e.scene().find_all_with_tag("tag_tramplin")) EXPECT_EQ(o->get<tramplin_s>()->allow_jump, 1);
}

TEST_F(Progress, OverturnedCarBlinksThenIsPutBackAtRest) {
    load();
    start_racing();
    step();
    cross_finish();
    pass(1);
    // On its roof: only the probe along the car's up axis finds the road.
    Transform& t = car->transform();
    t.set_position(Vec3(0, 0.9f, 0));
    t.set_rotation(rot::euler(0, 0, 180));
    // Lowered so that the return to 1 shows that the reset restores it.
    car->hp = 0.3f;
    auto* body = car->object().get<RigidBody>();
    body->stop();
    body->set_constraints(Freeze::all);  // it stays on its roof
    const auto lamp = car->my_renderer.front();
    step(50);
    EXPECT_EQ(car->car_reset_time, 50);
    EXPECT_TRUE(lamp->enabled);
    step(10);
    EXPECT_FALSE(lamp->enabled) << "blinking from step 51: off after 10 steps";
    step(10);
    EXPECT_TRUE(lamp->enabled) << "and on again after 10 more";
    // Brings the count to 50 + 10 + 10 + 130 = 200, the last step before the reset.
    step(130);
    EXPECT_EQ(car->car_reset_time, 200);
    // A frozen body would have no fall for the reset to cancel, so it is let go just before the
    // deciding step.
    body->release_all();
    body->set_velocity(Vec3(0, -60, 0));  // a long fall
    step();
    EXPECT_EQ(car->car_reset_time, 0) << "reset at step 201";
    EXPECT_FLOAT_EQ(car->hp, 1);
    EXPECT_EQ(car->speed, 0.0f);
    // Put back at rest: one physics step of gravity since, not the fall's 60 units per second.
    EXPECT_GT(body->velocity().y, -0.2f);
    EXPECT_NEAR(glm::distance(t.position(), car->array_points[1]), 0, 0.01f) << "at the point passed last";
    EXPECT_TRUE(lamp->enabled);
    // The control points stand at x = 400 and the road reaches 600 each way, so there is road
    // under the car to land on.
    step(30);
    EXPECT_GT(t.position().y, 0.0f) << "not through the road";
}

}  // namespace
