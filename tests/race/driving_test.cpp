/*
 * Checks how the car drives: speeding up, coasting, steering, reversing, revving before the start,
 * sliding, sprinting, falling and slowing before walls. Controls are held down, steps are run, and
 * the car's own fields are compared with numbers worked out by hand. Speed is a distance per step,
 * so the sum of the speeds is the way covered. Tests often write speed, steering or counters
 * straight into the car to reach a state without driving there, and then run a single step. Within
 * a step the order matters: several expected values hold only because one rule acts before
 * another.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/rigid_body.hpp"
#include "race_fixture.hpp"

using namespace sl;
using sl::testing_race::RaceFixture;
using sl::testing_race::TestTrack;

namespace {

class Driving : public RaceFixture {
protected:
    float yaw() const { return car->transform().euler_angles().y; }
};

TEST_F(Driving, AcceleratesToPointTwoIn64StepsThenAQuarterAsFast) {
    load();
    start_racing();
    step();  // the first racing step sets the driving limits (the nitro step) after driving
    hold(control::accelerate);
    int steps = 0;
    // The speed grows by 0.00316875 a step, and 0.2 / 0.00316875 = 63.1, so the 64th step is the
    // first to reach 0.2. The limit of 200 stops the loop if the car does not move.
    while (car->speed < 0.2f && steps < 200) {
        step();
        ++steps;
    }
    EXPECT_EQ(steps, 64);
    const float before = car->speed;
    step();
    EXPECT_NEAR(car->speed - before, 0.00316875f * 0.25f, 2e-6f);
    // Rising evenly to 0.2 over 64 steps covers about 6.5 units, which leaves some room above 5.
    EXPECT_GT(car->transform().position().z, 5.0f) << "the car has moved forward";
}

TEST_F(Driving, CoastsDownSlowlyAndSlowerStillBelowFiveHundredths) {
    load();
    start_racing();
    cruise(0.78f);
    step();
    EXPECT_NEAR(car->speed, 0.78f - 0.0007f, 1e-5f);
    // Chosen just above 0.05: one normal loss of 0.0007 brings it to 0.0495, and from there the
    // small loss applies.
    car->speed = 0.0502f;
    step();
    EXPECT_NEAR(car->speed, 0.0502f - 0.0007f, 1e-6f);
    step();
    EXPECT_NEAR(car->speed, 0.0495f - 0.00005f, 1e-6f);
    // Less than the small loss of 0.00005, so without a floor the car would roll backwards.
    car->speed = 0.00003f;
    step();
    EXPECT_EQ(car->speed, 0.0f) << "never below 0";
}

TEST_F(Driving, SteeringRateCapAndYaw) {
    load();
    start_racing();
    struct Case {
        float speed;
        float rate;
    };
    // The wheels turn fastest at a middle speed: 0.5 degrees a step at 0.3, against 0.455 at rest
    // and 0.478 at 0.78.
    for (const Case c : {Case{0.78f, 0.478f}, Case{0.3f, 0.5f}, Case{0, 0.455f}}) {
        car->speed = c.speed;
        // Straightened for each case, so the change in one step is the steering rate itself.
        car->q = 0;
        hold(control::left);
        const float before = car->q;
        // The accelerator keeps the speed from coasting away in the step.
        step();
        EXPECT_NEAR(car->q - before, c.rate, 2e-3f) << "speed " << c.speed;
        hold(control::left, false);
    }

    hold(control::right);
    hold(control::accelerate);
    car->speed = 0.78f;
    // At nearly 0.48 a step, 120 steps would turn the wheels about 57 degrees, well past the limit
    // of 40. To the right the angle is negative.
    step(120);
    // Each racing step clamps the wheels first, then steers by up to 0.5 more.
    EXPECT_GE(car->q, -40.5f);
    EXPECT_LT(car->q, -40.0f);
    const float pivot = car->wheel1->transform.local_euler_angles().y;
    EXPECT_NEAR(pivot, 40, 1e-3f) << "the wheels show at most 40 degrees";
    car->speed = 0.78f;
    const float before = yaw();
    step();
    // Adding 360 before the remainder keeps a turn through north small and positive: from 359.5 to
    // 0.85 gives 1.35, not -358.65. The yaw per step is a thirtieth of the wheel angle.
    EXPECT_NEAR(std::fmod(yaw() - before + 360, 360.0f), 40.48f / 30, 0.03f) << "about 1.33 degrees per step to the right";

    hold(control::right, false);
    step();
    // The overshoot of about -40.48 is first cut to -40 and then loses a tenth, which gives
    // exactly -36.
    EXPECT_NEAR(car->q, -36, 1e-4f) << "released, the wheels come back a tenth per step from 40";
}

TEST_F(Driving, ReversesDownToMinusPointTwoWithTheSteeringMirrored) {
    load();
    start_racing();
    hold(control::reverse);
    step();
    EXPECT_NEAR(car->speed, -0.005f, 1e-6f);
    EXPECT_NE(e.scene().find("race_sound_back"), nullptr) << "the reversing sound starts as the speed passes 0";
    const Object* first_sound = car->my_sound_back.get();
    step(60);
    // At 0.005 a step the limit is reached after 40 steps. The tolerance is a little over one
    // step's change, as the speed may rest one step to either side.
    EXPECT_NEAR(car->speed, -0.2f, 0.0051f);
    EXPECT_EQ(car->my_sound_back.get(), first_sound) << "once per reversing";
    EXPECT_LT(car->transform().position().z, -1.0f) << "it moves backwards";

    car->q = 40;  // wheels to the left
    const float before = yaw();
    step();
    // Brings the difference into the range from -180 to 180, so a small turn to the left reads as
    // -1 and not as 359.
    const float turned = std::fmod(yaw() - before + 540, 360.0f) - 180;
    EXPECT_GT(turned, 0.0f) << "backwards, wheels to the left turn the car's nose right";
}

TEST_F(Driving, LandingAfterALongJumpCostsSpeed) {
    struct Case {
        float hydraulics_level;  // lvl_hydra
        float hydraulics;
        float loss;
    };
    // The loss is divided by the hydraulics: 0.2667 at 1, and 0.2667 / 2.3 = 0.116 at level 10.
    for (const Case c : {Case{0, 1, 0.2667f}, Case{10, 2.3f, 0.116f}}) {
        store().set_int("lvl_hydra", static_cast<int>(c.hydraulics_level));
        load();
        ASSERT_NEAR(car->hydraulics, c.hydraulics, 1e-5f);
        start_racing();
        cruise(0.7f);
        hold(control::accelerate);
        // Stands in for 40 steps in the air; as the car is on the ground, the next step treats it
        // as a landing and clears the count.
        car->shake_after_air = 40;
        step();
        // The same step also accelerates, at the quarter rate that holds above 0.2.
        const float expected = 0.7f - c.loss + car->acceleration * 0.25f;
        EXPECT_NEAR(car->speed, expected, 1e-3f) << "hydraulics " << c.hydraulics;
        EXPECT_EQ(car->shake_after_air, 0);
    }
}

TEST_F(Driving, StartBonuses) {
    struct Case {
        const char* what;
        int hold_from;  // the HUD's countdown step the accelerator goes down; 0 never
        const char* banner;
        float bonus;
        int perfect;
    };
    // Car 0 revs 0.01 a step up to 0.78; the start signal comes at step 400.
    const Case cases[] = {
        {"held through the countdown", 3, "BAD START!", 0, 0},
        {"never held", 0, "BAD START!", 0, 0},
        {"revved to 0.5", 351, "GOOD START!", 200, 0},
        {"revved to 0.75", 326, "GOOD START!", 400, 1},
    };
    for (const Case& c : cases) {
        load();
        while (hud->countdown_rel < 400) {
            // The HUD counts on during the step, so the control is set for the count that the step
            // will reach.
            hold(control::accelerate, c.hold_from > 0 && hud->countdown_rel + 1 >= c.hold_from);
            step();
        }
        SCOPED_TRACE(c.what);
        EXPECT_EQ(car->start_race, 1);
        ASSERT_FALSE(banners().empty());
        EXPECT_EQ(banners().front(), c.banner);
        EXPECT_FLOAT_EQ(car->bonus, c.bonus);
        EXPECT_EQ(car->allow_speed_ef, c.perfect);
        EXPECT_NEAR(car->speed, c.bonus > 0 ? car->first_speed : 0.0f, 1e-6f) << "a good start keeps the revs";
        hold(control::accelerate, false);
    }
}

TEST_F(Driving, RevvingStopsAtTheTopSpeed) {
    load();
    step(3);
    hold(control::accelerate);
    // 77 steps of 0.01 give 0.77, one step short of the top speed of 0.78. The revs are kept apart
    // from the speed, which stays 0 until the start.
    step(77);
    EXPECT_LT(car->first_speed, car->base_max_speed - 0.005f);
    step(1);
    EXPECT_NEAR(car->first_speed, car->base_max_speed, 1e-5f) << "78 steps for car 0";
    step(20);
    EXPECT_FLOAT_EQ(car->first_speed, car->base_max_speed);
    EXPECT_EQ(car->speed, 0.0f) << "revving does not move the car";
    hold(control::accelerate, false);
    step();
    EXPECT_NEAR(car->first_speed, car->base_max_speed - 0.005f, 1e-6f);
}

}  // namespace

namespace {
// Yaw between -180 and 180 degrees, so that headings just left and right of +z can be subtracted.
float yaw_of(const Transform& t) { return std::fmod(t.euler_angles().y + 540, 360.0f) - 180; }

// The direction of motion (the rotation object) eases toward the heading by
// grip ÷ speed each step, so at speed the car slides on along its old line.
TEST_F(Driving, TheDirectionOfMotionLagsBehindTheHeadingAtSpeed) {
    load();
    start_racing();
    step();
    ASSERT_TRUE(car->my_rot_obj) << "the car's templates give it its rotation object";
    struct Case {
        float speed, factor;
    };
    // At 0.78 the factor is 0.039 / 0.78 = 0.05, so a gap of 30 degrees closes by 1.5 in a step.
    // At rest, where the division would fail, the factor is 0.5 and the gap closes by 15.
    for (const Case c : {Case{0.78f, 0.039f / 0.78f}, Case{0.0f, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed);
        // Both start from the same direction, so the gap is exactly the 30 degrees turned next.
        car->my_rot_obj->transform.set_rotation(car->transform().rotation());
        car->transform().rotate(Vec3(0, 30, 0));
        const float heading = yaw_of(car->transform());
        const float before = yaw_of(car->my_rot_obj->transform);
        const Vec3 from = car->transform().position();
        car->speed = c.speed;
        hold(control::accelerate, c.speed > 0);
        step();
        EXPECT_NEAR(yaw_of(car->my_rot_obj->transform) - before, 30 * c.factor, 0.05f);
        EXPECT_FLOAT_EQ(car->my_rot_obj->transform.euler_angles().x, 0) << "yaw only";
        if (c.speed > 0) {
            const Vec3 moved = car->transform().position() - from;
            // Measured from +z like the yaw, with radians turned to degrees. The tolerance of 1
            // degree is below the 1.5 eased in this step, so the move has to follow the direction
            // from before the easing.
            const float line = std::atan2(moved.x, moved.z) * 57.2958f;
            EXPECT_NEAR(line, before, 1.0f) << "it moved along its old line, not its new heading " << heading;
        }
    }
}

TEST_F(Driving, ASprintBonusGrowsFromTheFiftySecondStraightStepAndShrinksAfterASteer) {
    load();
    start_racing();
    hold(control::accelerate);
    step(51);
    EXPECT_EQ(car->add_speed, 0.0f) << "not within the first 51 steps of the run";
    step();
    EXPECT_NEAR(car->add_speed, 0.00015f, 1e-7f);
    step(48);
    // Steps 52 to 100 are 49 steps of growth, 0.00735 in all.
    const float bonus = 49 * 0.00015f;
    EXPECT_NEAR(car->add_speed, bonus, 1e-6f);
    EXPECT_EQ(car->down_sprint, 100) << "the run count stops at 100";

    hold(control::left);
    step();
    hold(control::left, false);
    EXPECT_EQ(car->down_sprint, 1);
    // The accelerator step still grows it before the steering breaks the run.
    const float broken = bonus + 0.00015f;
    EXPECT_NEAR(car->add_speed, broken * 0.95f, 1e-6f) << "5 % off in the interrupting step";
    // The count was 1 after the steering step, so these 48 steps bring it to 49 and take 5 % each.
    // At 50 and 51 the bonus rests, and at 52 it grows again.
    step(48);
    const float kept = broken * std::pow(0.95f, 49.0f);
    EXPECT_NEAR(car->add_speed, kept, 1e-6f) << "and in the 48 after it";
    step(2);
    EXPECT_NEAR(car->add_speed, kept, 1e-7f) << "then it stays until the run is long again";
    step();
    EXPECT_NEAR(car->add_speed, kept + 0.00015f, 1e-7f);
}

TEST_F(Driving, TheSprintBonusMovesTheCarButStaysOutOfItsSpeedAndNeverPassesOnePointTwo) {
    load();
    start_racing();
    hold(control::accelerate);
    step();
    car->speed = 0.5f;
    car->add_speed = 0.1f;
    // A full run count keeps the bonus from shrinking by 5 % in the step measured.
    car->down_sprint = 100;
    const Vec3 from = car->transform().position();
    step();
    EXPECT_NEAR(glm::distance(car->transform().position(), from), 0.6f + car->acceleration * 0.25f, 0.01f);
    EXPECT_NEAR(car->speed, 0.5f + car->acceleration * 0.25f, 1e-5f) << "the stored speed holds no bonus";

    // 1.15 + 0.1 = 1.25 is over the limit of 1.2, so the stored speed falls to 1.1. A thirtieth of
    // what lies above the top speed then comes off.
    car->speed = 1.15f;
    car->add_speed = 0.1f;
    step();
    EXPECT_NEAR(car->speed, 1.1f - (1.1f - car->max_speed) / 30, 1e-4f)
        << "speed plus bonus was cut to 1.2, then the excess over the top speed pulled back";
}

TEST_F(Driving, AboveTheTopSpeedTheExcessFallsAThirtiethAStep) {
    load();
    start_racing();
    hold(control::accelerate);
    step();
    const float top = car->max_speed;
    ASSERT_NEAR(top, car->base_max_speed, 1e-6f);
    float speed = top + 0.3f;
    car->speed = speed;
    for (int k = 0; k < 30; ++k) {
        step();
        speed -= (speed - top) / 30;
        EXPECT_NEAR(car->speed, speed, 1e-4f) << "step " << k + 1;
    }
    // After 30 steps the share left is (29/30) to the power of 30, about 0.36, so 0.3 has shrunk
    // to about 0.108.
    EXPECT_NEAR(car->speed - top, 0.3f * std::pow(29.0f / 30, 30.0f), 1e-3f);
}

// Off the ground the extra gravity grows by 0.15 a step up to 4.05 and pulls
// the body down by that much times 0.65 a step, on top of the world's own.
TEST_F(Driving, ExtraGravityBuildsUpInTheAirAndEndsOnTheGround) {
    load();
    start_racing();
    // High enough that the 30 steps measured all pass in the air; stopping the body makes the
    // first velocity change start from rest.
    car->transform().set_position(Vec3(0, 200, 0));
    car->my_rigidbody->stop();
    float vy = car->my_rigidbody->velocity().y;
    for (int k = 1; k <= 30; ++k) {
        step();
        // The limit is reached at step 27, as 27 x 0.15 = 4.05, so the last three steps check that
        // it holds.
        const float grave = std::min(0.15f * static_cast<float>(k), 4.05f);
        ASSERT_NEAR(car->grave, grave, 1e-4f) << "step " << k;
        const float now = car->my_rigidbody->velocity().y;
        // With 76 steps a second the world's gravity adds 9.81 / 76 = 0.129 a step. In the first
        // step the total is 0.15 x 0.65 + 0.129 = 0.227.
        EXPECT_NEAR(now - vy, -grave * car->koeef_speed - 9.81f / 76, 0.02f) << "step " << k;
        vy = now;
    }
    EXPECT_EQ(car->shake_after_air, 30);
    // The extra gravity drops to 0 on landing, which ends the loop; 400 steps are the limit in
    // case it does not.
    for (int k = 0; k < 400 && car->grave > 0; ++k) step();
    EXPECT_EQ(car->grave, 0.0f) << "back on the ground";
    EXPECT_LT(car->transform().position().y, 1.0f);
}
}  // namespace

TEST_F(Driving, AWallBeforeEitherFrontCornerHoldsTheSpeedAtPointSix) {
    TestTrack t;
    t.extra = [](Scene& s) { s.create("wall", &s.create("walls")).add<BoxCollider>(Vec3(1, 8, 1)); };
    load(t);
    Object& wall = *e.scene().find("wall");
    struct Case {
        float wall_x, speed, after;
    };
    // The corner probes run 1.5 to either side of the car and 7 ahead.
    const Case cases[] = {{1.5f, 0.9f, 0.6f}, {-1.5f, 0.9f, 0.6f}, {1.5f, 0.5f, 0.5f}, {40, 0.9f, 0.9f}};
    for (const Case& c : cases) {
        wall.transform.set_position(Vec3(c.wall_x, 2, 5));
        car->speed = 0;
        // The wall has just been moved, so a step is needed to renew what the probes see; at speed
        // 0 the car stays in place for it.
        step();
        car->speed = c.speed;
        // Called directly after the speed is set, so no driving or coasting mixes into the result.
        // It is a cap and not a brake: 0.9 becomes 0.6, while 0.5 is left as it is.
        car->wall_slow_down();
        EXPECT_NEAR(car->speed, c.after, 1e-6f) << "wall at x " << c.wall_x << ", speed " << c.speed;
    }
}
