/*
 * Tests where the race camera's rig ends up for a given state of the car: behind it, above it in
 * the bonnet view, lifted by a probe or stopped at a wall. A test adds objects through
 * TestTrack::extra or values through the store, loads the track, starts the race and steps until
 * the rig has settled. It then compares the rig's transform with the car's and reads the distances
 * the car keeps for the camera. Store values and extra objects must be given before load().
 */
#include <gtest/gtest.h>

#include "platform/physics/sphere_collider.hpp"
#include "race/camera_trigger_s.hpp"
#include "race_fixture.hpp"

using namespace sl;
using sl::testing_race::RaceFixture;
using sl::testing_race::TestTrack;

namespace {

class RaceCamera : public RaceFixture {
protected:
    Transform& rig() { return e.scene().find("camera")->transform; }
    // Distance from the car to the rig along the rig's axis, without the lift.
    float distance_behind() {
        // The rig stands 1 above its line behind the car, plus whatever cam_up adds; taking both
        // off leaves the plain distance.
        const Vec3 lifted = rig().position() - Vec3(0, 1 + car->cam_up, 0);
        return glm::distance(lifted, car->transform().position());
    }
    // Holds a speed through the steps (the driving would change it).
    void keep_speed(float speed, int steps) {
        for (int k = 0; k < steps; ++k) {
            car->speed = speed;
            step();
        }
    }
};

TEST_F(RaceCamera, StandingStillSixBehindTiltedTenDown) {
    load();
    start_racing();
    step(300);
    EXPECT_NEAR(distance_behind(), 6, 0.01f);
    // This local hides the fixture's engine e for the rest of the test; rig() still uses the
    // engine.
    const Vec3 e = rig().euler_angles();
    EXPECT_NEAR(e.x, 10, 0.05f) << "pitched down";
    // 6 behind at a tilt of 10 degrees gives 6 * sin(10) = 1.04, and the fixed lift of 1 makes it
    // 2.04.
    EXPECT_NEAR(rig().position().y - car->transform().position().y, 6 * std::sin(glm::radians(10.0f)) + 1, 0.02f);
}

TEST_F(RaceCamera, ALiftProbeOverTheCarRaisesTheRigUpToTwoAndLetsItDownAway) {
    TestTrack t;
    t.extra = [](Scene& s) {
        Object& probe = s.create("camera_trigger");
        // Over the bonnet, not the car's origin.
        probe.transform.set_position(Vec3(0, 3.5f, 1.8f));
        probe.add<SphereCollider>(1.5f).set_trigger(true);
        probe.add<camera_trigger_s>();
    };
    load(t);
    start_racing();
    const auto height = [&] { return rig().position().y - car->transform().position().y; };
    const float usual = 6 * std::sin(glm::radians(10.0f)) + 1;
    // Taken after the start, as the probe may already have lifted the rig by then.
    const float before = car->cam_up;
    step(5);
    EXPECT_NEAR(car->cam_up - before, 0.5f, 1e-4f) << "0.1 a step while the car is under the probe";
    // At 0.1 a step, 60 steps would add 6, so this shows the stop at 2. The tolerance leaves room
    // for one step too many.
    step(60);
    EXPECT_NEAR(car->cam_up, 2.0f, 0.11f);
    EXPECT_NEAR(height(), usual + car->cam_up, 0.05f);

    // Away from the car and below its height, so its ray meets the road:
    // only the car itself lifts.
    e.scene().find("camera_trigger")->transform.set_position(Vec3(50, 0.05f, 50));
    step(60);
    EXPECT_NEAR(car->cam_up, 0.0f, 0.11f);
    EXPECT_NEAR(height(), usual + car->cam_up, 0.05f);
}

TEST_F(RaceCamera, PullsBackWithSpeedAndClosesInWhileBraking) {
    load();
    start_racing();
    hold(control::accelerate);
    // At speed 0.8 the distance grows from 6 to 6.8. The measured one is a further 0.8 longer, the
    // car's move in that step.
    keep_speed(0.8f, 120);
    EXPECT_NEAR(car->add_cam_speed, 0.4f, 0.011f);
    EXPECT_NEAR(car->dist_from_car, 6.8f, 0.03f);
    // The rig is placed before the car's move of the step.
    EXPECT_NEAR(distance_behind(), 6.8f + 0.8f, 0.05f);

    hold(control::accelerate, false);
    hold(control::reverse);
    // The closing in grows by 0.03 a step: 66 steps give 1.98, still under 2, and the 67th gives
    // 2.01. The 30 steps after that add nothing more, so the distance settles at 6.8 - 2 = 4.8.
    keep_speed(0.8f, 66);
    EXPECT_LT(car->slow_speed, 2.0f);
    keep_speed(0.8f, 1);
    EXPECT_NEAR(car->slow_speed, 2.01f, 0.011f) << "2 units closer after 67 steps";
    keep_speed(0.8f, 30);
    EXPECT_NEAR(car->dist_from_car, 4.8f, 0.05f);
    hold(control::reverse, false);
    keep_speed(0.8f, 80);
    EXPECT_LE(car->slow_speed, 0.0f);
    EXPECT_NEAR(car->dist_from_car, 6.8f, 0.05f) << "backs off again";
}

TEST_F(RaceCamera, StandsAtAWallBetweenCarAndRig) {
    TestTrack t;
    t.extra = [](Scene& s) {
        Object& wall = s.create("wall", &s.create("walls"));
        wall.transform.set_position(Vec3(0, 2, -4));
        // The box is 1 deep around z = -4, so its face towards the car is at -3.5, nearer than the
        // usual 6 behind.
        wall.add<BoxCollider>(Vec3(30, 8, 1));
    };
    load(t);
    start_racing();
    step(300);
    ASSERT_TRUE(car->camera_ray);
    EXPECT_NEAR(distance_behind(), car->curr_dist_cam, 0.01f);
    EXPECT_NEAR(car->camera_ray.point.z, -3.5f, 0.01f) << "on the wall's face";
}

TEST_F(RaceCamera, CarsNeverPullTheCameraIn) {
    TestTrack t;
    t.extra = [](Scene& s) {
        Object& rival = s.create("enemy_car");
        rival.set_tag("tag_enemy");
        // The collider is on a child without the tag, so the camera has to recognise the car by
        // its parent. It stands at the same depth as the wall of the test above, yet must not
        // shorten the distance.
        Object& part = s.create("hull", &rival);
        rival.transform.set_position(Vec3(0, 1, -4));
        part.add<BoxCollider>(Vec3(3, 3, 1));
    };
    load(t);
    start_racing();
    step(300);
    EXPECT_NEAR(distance_behind(), 6, 0.01f);
}

TEST_F(RaceCamera, BonnetView) {
    store().set_int("camera_view", 1);
    load();
    start_racing();
    car->q = 30;
    car->transform().set_rotation(rot::euler(0, 30, 0));
    step();
    EXPECT_NEAR(glm::distance(rig().position(), car->transform().position() + Vec3(0, 2, 0)), 0, 0.02f);
    EXPECT_NEAR(rot::angle_between(rig().rotation(), car->transform().rotation()), 0, 0.01f) << "no roll";
}

TEST_F(RaceCamera, ViewTogglesOncePerPress) {
    load();
    ASSERT_EQ(car->camera_view, 0);
    const held_controls pressed = holding({control::camera}), released = holding({});
    // Seven calls with the button held stand for one long press and may switch the view only once.
    // The next switch needs a call with it released.
    for (int k = 0; k < 7; ++k) car->camera_button(pressed);
    EXPECT_EQ(car->camera_view, 1);
    EXPECT_EQ(store().get_int("camera_view"), 1);
    car->camera_button(released);
    car->camera_button(pressed);
    EXPECT_EQ(car->camera_view, 0);
    EXPECT_EQ(store().get_int("camera_view"), 0);

    // Released first, so that the press that follows is a new one and only the open options can
    // stop it.
    car->camera_button(released);
    e.scene().create("options").set_tag("tag_options");
    car->camera_button(pressed);
    EXPECT_EQ(car->camera_view, 0) << "not while the options are open";
}

}  // namespace
