/*
 * Checks how an opponent car drives: the scaling at set-up, the start signal, the speed limit set
 * against the player's progress, flight and landing, and coasting after the finish. A test fills
 * the fixture's inputs first, such as the driver and the profile, and then calls load(); tests
 * that need a moving race also call start_racing() before they write fields of the car. step(n)
 * then advances the simulation, and the results are read from the component, its body or its
 * transform. The expected speeds build on the two constants below, multiplied by the catch-up
 * factors once the race runs.
 */
#include <gtest/gtest.h>

#include "opponent_fixture.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/store/profile_store.hpp"

using namespace sl;
using sl::testing_opponents::OpponentFixture;

namespace {

// Comes to 0.6175. During a race catch-up turns it into 0.741 (x 1.2) or 0.494 (x 0.8).
constexpr float scaled_top = 1.0f * 0.65f * 0.95f;  // max_car_speed 1 after the set-up
constexpr float scaled_acceleration = 0.005f * 0.7f;

class OpponentDriving : public OpponentFixture {};

TEST_F(OpponentDriving, SetUpScalesTheSceneSettingsAndStartsMoving) {
    load();
    EXPECT_EQ(opp->car_number, 1);
    EXPECT_FLOAT_EQ(opp->max_car_speed, scaled_top);
    EXPECT_FLOAT_EQ(opp->max_speed, scaled_top);
    EXPECT_FLOAT_EQ(opp->base_acceleration, scaled_acceleration);
    EXPECT_GE(opp->speed, 0.0f);
    EXPECT_LE(opp->speed, scaled_top);
    EXPECT_GE(opp->start_fraction, 0.0f);
    EXPECT_LE(opp->start_fraction, 0.1f);
    EXPECT_NE(e.scene().find("rot_obj_for_car1"), nullptr);
    step(2);
    for (int k = 0; k < CarBodyCatalog::rival_bodies; ++k)
        EXPECT_EQ(car_object().child(CarBuilder::variant_name(k)) != nullptr, k == 0) << "body variant " << k;
    EXPECT_TRUE(opp->wheel1 && opp->wheel2 && opp->wheels[3] && opp->cannon && opp->bullet_point);
    ASSERT_NE(opp->mesh_for_b5_rend, nullptr);
    EXPECT_FALSE(opp->mesh_for_b5_rend->enabled);
}

TEST(OpponentNames, NumberFromNameAndRussianDriverNames) {
    // A bare name gives 1 and a suffix n gives n + 1, but suffix 5 gives 0 and not 6.
    EXPECT_EQ(enemy_s::number_from_name("enemy_car"), 1);
    EXPECT_EQ(enemy_s::number_from_name("enemy_car 4"), 5);
    EXPECT_EQ(enemy_s::number_from_name("enemy_car 5"), 0);
    EXPECT_EQ(enemy_s::shown_name("BlackJack", "rus"), "Чёрный-Джек");
    EXPECT_EQ(enemy_s::shown_name("Ken", "rus"), "Тёмный-Кен");
    // A name without a translation comes back unchanged, as do names under "eng" and "chi".
    EXPECT_EQ(enemy_s::shown_name("Nobody", "rus"), "Nobody");
    EXPECT_EQ(enemy_s::shown_name("BlackJack", "eng"), "BlackJack");
    EXPECT_EQ(enemy_s::shown_name("BlackJack", "chi"), "BlackJack");
}

TEST_F(OpponentDriving, WaitsForTheStartSignal) {
    load();
    const Vec3 at = car_object().transform.position();
    step(100);
    EXPECT_EQ(opp->start_in_step, 0);
    EXPECT_LT(glm::length(car_object().transform.position() - at), 0.1f);
    opp->object().send("start_race_now");
    EXPECT_EQ(opp->start_race, 1);
    step(60);
    EXPECT_GT(glm::length(car_object().transform.position() - at), 3.0f);
    EXPECT_EQ(opp->points_count, 6);
    // Lanes 1 and 4 hold separate routes: entry 2 lies at z = 80 in both and only x differs.
    EXPECT_EQ(opp->array_points[2], Vec3(lane_x(1), 0, 80));
    EXPECT_EQ(opp->array_points4[2], Vec3(lane_x(4), 0, 80));
    EXPECT_EQ(opp->control_collider[2].get(), points[2]);
}

// Whole points passed and start fractions of the opponent and the player.
struct CatchUpCase {
    int mine;
    float my_fraction;
    int players;
    float player_fraction;
    bool lowered;
};

TEST_F(OpponentDriving, CatchUpLowersTheLimitOnlyAtLeastOnePointAheadOfThePlayer) {
    load();
    start_racing();
    const CatchUpCase cases[] = {
        {3, 0.05f, 3, 0.0005f, false},  // level
        {2, 0.09f, 3, 0.0001f, false},  // behind
        {4, 0.01f, 3, 0.0009f, true},   // one point ahead
        {9, 0.05f, 3, 0.0005f, true},
        {4, 0.01f, 3, 0.0f, true},       // the player's fraction can be exactly 0
        {200, 0.05f, 200, 1e-6f, false},  // a tiny fraction still counts far into a race
    };
    // A lead in the fraction alone is not enough: 3 and 0.05 against 3 and 0.0005 still raises the
    // limit, while 4 and 0.01 against 3 and 0.0009 lowers it.
    for (const CatchUpCase& c : cases) {
        set_progress(*opp, c.mine, c.my_fraction);
        set_progress(*player, c.players, c.player_fraction);
        opp->catch_up();
        SCOPED_TRACE(testing::Message() << c.mine << " against " << c.players);
        // The factors apply to the set-up values and not to the previous result, so repeated calls
        // do not compound.
        EXPECT_FLOAT_EQ(opp->max_speed, scaled_top * (c.lowered ? 0.8f : 1.2f));
        EXPECT_FLOAT_EQ(opp->acceleration, scaled_acceleration * (c.lowered ? 1.0f : 1.3f));
    }
}

TEST_F(OpponentDriving, AcceleratesFullyBelowPointTwoAndByAThirdAndMoreAbove) {
    load();
    start_racing();
    struct Case {
        float speed;
        float gain;
    };
    // Level with the player: the raised limit 0.741 and 1.3 x the acceleration.
    const float a = scaled_acceleration * 1.3f;
    // The full gain a is 0.00455 and the reduced one about 0.00159; a speed of exactly 0.2 already
    // gets the reduced one. 0.9 lies above the limit of 0.741, and the car then loses a flat 0.01
    // per step instead of dropping to the limit at once.
    for (const Case c : {Case{0.1f, a}, Case{0.1999f, a}, Case{0.2f, a * 0.35f}, Case{0.5f, a * 0.35f},
                         Case{0.9f, -0.01f}}) {
        opp->speed = c.speed;
        step();
        EXPECT_NEAR(opp->speed, c.speed + c.gain, 1e-6f) << "from " << c.speed;
    }
}

TEST_F(OpponentDriving, LandingAfterMoreThanTwentyAirborneStepsCutsSpeed) {
    load();
    start_racing();
    step(5);  // resting on the road
    // Air time and extra gravity are written by hand while the car rests on the road, so the next
    // step handles a landing. The gain comes before the cut: 0.50159 x 0.7 is about 0.351 after 21
    // steps, while 20 steps keep 0.50159. Both counters return to 0 either way.
    for (const int air : {21, 20}) {
        opp->speed = 0.5f;
        opp->time_in_air = air;
        opp->grave = 2;
        step();
        const float gained = 0.5f + scaled_acceleration * 1.3f * 0.35f;
        EXPECT_NEAR(opp->speed, air > 20 ? gained * 0.7f : gained, 1e-6f) << air << " steps in the air";
        EXPECT_EQ(opp->time_in_air, 0);
        EXPECT_EQ(opp->grave, 0);
    }
}

TEST_F(OpponentDriving, AirborneStepsBuildExtraGravity) {
    load();
    start_racing();
    // High enough that ten steps cannot reach the road; stopping the body makes the measured fall
    // start from rest.
    car_object().transform.set_position(Vec3(0, 40, 0));
    body().stop();
    opp->ground = 0;
    opp->time_in_air = 0;
    opp->grave = 0;
    step(10);
    EXPECT_EQ(opp->time_in_air, 10);
    // Each airborne step adds 0.07.
    EXPECT_NEAR(opp->grave, 0.7f, 1e-5f);
    // Gravity alone would have reached -1.3 units per second.
    EXPECT_LT(body().velocity().y, -4.5f);
}

TEST_F(OpponentDriving, FinishedCarCoastsToAStopAlongItsLastFacing) {
    load();
    start_racing();
    step(30);
    const Quat facing = e.scene().find("rot_obj_for_car1")->transform.rotation();
    opp->was_finish = 1;
    // Coasting takes off 0.005 per step: 0.0123, 0.0073, 0.0023, and then exactly 0, because the
    // speed is not allowed to go negative.
    opp->speed = 0.0123f;
    step();
    EXPECT_NEAR(opp->speed, 0.0073f, 1e-6f);
    EXPECT_EQ(body().constraints(), Freeze::none);
    step(2);
    EXPECT_EQ(opp->speed, 0.0f);
    EXPECT_EQ(e.scene().find("rot_obj_for_car1")->transform.rotation(), facing);
}

TEST_F(OpponentDriving, KeptAboveMinusFiveHundredEvenBeforeTheStart) {
    load();
    // The clamp replaces only the height; x and z must come through unchanged.
    car_object().transform.set_position(Vec3(3, -900, 4));
    step();
    const Vec3 p = car_object().transform.position();
    EXPECT_NEAR(p.y, -500, 0.01f) << "one physics step after the clamp";
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.z, 4);
}

TEST_F(OpponentDriving, RussianProfileTranslatesTheDriverName) {
    // Language and driver have to be set before load(), because the set-up it runs already
    // translates the name.
    profile().set_text("language", "rus");
    driver = "DarkKing";
    load();
    EXPECT_EQ(opp->driver_name, "Тёмный-Царь");
}

}  // namespace
