#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "physics_fixture.hpp"

using namespace sl;
using namespace sl::test;

namespace {

TEST_F(PhysicsTest, BoxDroppedOnMeshRoadComesToRest) {
    Object& r = road();
    auto& ground_log = r.add<ContactLog>();
    Object& box = box_body("box", Vec3(0.3f, 3, -0.7f));
    box.transform.set_euler_angles(Vec3(20, 30, 10));
    e.run_steps(400);
    const RigidBody& rb = *box.get<RigidBody>();
    EXPECT_NEAR(box.transform.position().y, 0.5f, 0.03f);
    EXPECT_LT(glm::length(rb.velocity()), 0.05f);
    // Resting on a face: its up axis is one of the box's axes.
    const Vec3 up = glm::inverse(box.transform.rotation()) * Vec3(0, 1, 0);
    EXPECT_GT(std::max({std::fabs(up.x), std::fabs(up.y), std::fabs(up.z)}), 0.999f);
    ASSERT_FALSE(ground_log.hits.empty());
    EXPECT_EQ(ground_log.hits.back().step, e.time.fixed_step_count);
    EXPECT_EQ(ground_log.hits.back().c.object, &box);
}

// A body allowed to sleep settles as one that may not, and a body driven
// into it while it lies still pushes it along.
TEST_F(PhysicsTest, ABodyAllowedToSleepRestsAndIsPushedWhenKnocked) {
    road();
    Object& sleeper = box_body("sleeper", Vec3(0, 2, 0));
    sleeper.get<RigidBody>()->set_can_sleep(true);
    Object& pusher = box_body("pusher", Vec3(-6, 2, 0));
    pusher.get<RigidBody>()->set_constraints(Freeze::rotation);
    e.run_steps(300);
    EXPECT_NEAR(sleeper.transform.position().y, 0.5f, 0.03f);
    EXPECT_NEAR(pusher.transform.position().y, 0.5f, 0.03f);
    EXPECT_NEAR(sleeper.transform.position().x, 0.0f, 0.01f);
    pusher.add<Driver>().per_step = Vec3(0.1f, 0, 0);
    e.run_steps(80);
    EXPECT_GT(sleeper.transform.position().x, 0.5f);
    EXPECT_NEAR(sleeper.transform.position().y, 0.5f, 0.1f);
}

// Triangle edges inside the road must not catch a body sliding over them.
TEST_F(PhysicsTest, BodyDrivenAcrossRoadTrianglesStaysOnTheSurface) {
    road(80, 80);
    Object& box = box_body("box", Vec3(-70, 0.5f, 0.3f));
    box.get<RigidBody>()->set_constraints(Freeze::rotation);
    box.add<Driver>().per_step = Vec3(0.6f, 0, 0.05f);
    e.run_steps(10);
    float low = 1, high = 0;
    for (int i = 0; i < 200; ++i) {
        e.fixed_step();
        low = std::min(low, box.transform.position().y);
        high = std::max(high, box.transform.position().y);
    }
    EXPECT_GT(low, 0.48f);
    EXPECT_LT(high, 0.505f);
    EXPECT_GT(box.transform.position().x, 45.0f);
}

struct WallCase {
    float per_step;
    bool mesh_wall;
    bool car;  // a car (five parts) driven nose first, or a 1-wide box
};

class WallStop : public PhysicsTest, public testing::WithParamInterface<WallCase> {};

// The wall's face is at x = 10; the body starts at x = 0 and drives along +x.
TEST_P(WallStop, DrivenBodyStopsAtTheWallAndTouchesEveryStep) {
    const WallCase w = GetParam();
    road();
    Object& wall = scene().create("wall");
    if (w.mesh_wall) {
        // One upright quad, no thickness, as a road's barrier triangles are.
        wall.add<MeshCollider>(std::vector<Vec3>{{10, 0, -5}, {10, 5, -5}, {10, 0, 5}, {10, 5, 5}},
                               std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3});
    } else {
        wall.transform.set_position(Vec3(10.1f, 2, 0));
        wall.add<BoxCollider>(Vec3(0.2f, 4, 10));
    }
    Object& body = w.car ? car("car", Vec3(0, 0.7f, 0)) : box_body("box", Vec3(0, 0.5f, 0));
    if (w.car) body.transform.set_euler_angles(Vec3(0, 90, 0));  // nose along +x
    const float half_length = w.car ? 2.0f : 0.5f;
    body.get<RigidBody>()->set_constraints(Freeze::rotation);
    body.add<Driver>().per_step = Vec3(w.per_step, 0, 0);
    auto& log = body.add<ContactLog>();

    std::int64_t first_touch = -1;
    for (int i = 0; i < 60; ++i) {
        e.fixed_step();
        const float x = body.transform.position().x;
        ASSERT_LT(x, 10.0f) << "behind the wall at step " << i;
        bool touching = false;
        for (const auto& h : log.hits) touching |= h.step == e.time.fixed_step_count && h.c.object == &wall;
        if (touching && first_touch < 0) first_touch = e.time.fixed_step_count;
        if (first_touch >= 0) {
            EXPECT_TRUE(touching) << "no wall contact at step " << i;
        }
    }
    EXPECT_GE(first_touch, 0);
    EXPECT_NEAR(body.transform.position().x, 10 - half_length, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, WallStop,
                         testing::Values(WallCase{0.5f, false, false}, WallCase{1.2f, false, false},
                                         WallCase{2.0f, false, false}, WallCase{0.5f, true, false},
                                         WallCase{1.2f, true, false}, WallCase{2.0f, true, false},
                                         WallCase{0.5f, true, true}, WallCase{1.2f, true, true},
                                         WallCase{2.0f, true, true}, WallCase{2.0f, false, true}),
                         [](const testing::TestParamInfo<WallCase>& i) {
                             return std::string(i.param.car ? "Car" : "Box") +
                                    (i.param.mesh_wall ? "IntoMeshWall" : "IntoBoxWall") + "_tenths_" +
                                    std::to_string(static_cast<int>(i.param.per_step * 10 + 0.5f));
                         });

TEST_F(PhysicsTest, BodyDrivenUpARampLeavesItAndFallsBack) {
    road(80, 40);
    // A 20° ramp 6 long rising along +x from x = 4, open at its top edge.
    const float rise = std::tan(glm::radians(20.0f)) * 6;
    Object& ramp = scene().create("ramp");
    ramp.add<MeshCollider>(std::vector<Vec3>{{4, 0, -3}, {4, 0, 3}, {10, rise, -3}, {10, rise, 3}},
                           std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3});
    Object& box = box_body("box", Vec3(0, 0.5f, 0));
    box.get<RigidBody>()->set_constraints(Freeze::rotation);
    box.add<Driver>().per_step = Vec3(0.25f, 0, 0);

    float highest = 0;
    bool fell_after_top = false;
    for (int i = 0; i < 260; ++i) {
        e.fixed_step();
        const Vec3 p = box.transform.position();
        highest = std::max(highest, p.y);
        if (p.x > 10.5f && p.y < highest - 0.5f && box.get<RigidBody>()->velocity().y < 0) fell_after_top = true;
    }
    EXPECT_GT(highest, rise + 0.5f);  // flew on past the top edge
    EXPECT_TRUE(fell_after_top);
    EXPECT_NEAR(box.transform.position().y, 0.5f, 0.05f);  // back on the road
}

TEST_F(PhysicsTest, TeleportedBodyStoppedThereStaysAtRest) {
    road();
    Object& box = box_body("box", Vec3(0, 0.5f, 0));
    RigidBody& rb = *box.get<RigidBody>();
    rb.set_velocity(Vec3(8, 3, -2));
    rb.set_angular_velocity(Vec3(1, 2, 0));
    e.run_steps(20);
    box.transform.set_position(Vec3(5, 0.5f, 5));
    box.transform.set_rotation(rot::euler(0, 45, 0));
    rb.stop();
    e.run_steps(100);
    EXPECT_NEAR(glm::length(box.transform.position() - Vec3(5, 0.5f, 5)), 0.0f, 0.01f);
    EXPECT_LT(rot::angle_between(box.transform.rotation(), rot::euler(0, 45, 0)), 0.5f);
    EXPECT_LT(glm::length(rb.velocity()), 0.01f);
}

// A box driven along +x, gravity off, towards a side leaning back 40 degrees
// from upright (its normal slants up, too steep for ground) whose face at the
// box's height lies at about x = 3.
struct SlantedSide {
    Object& box;
    SlantedSide(TestWorld& w, bool moving_side, float per_step)
        : box(w.box_body("box", Vec3(0, 0, 0))) {
        Object& side = moving_side ? w.box_body("side", Vec3(4, 0, 0), Vec3(2, 6, 4))
                                   : w.static_box("side", Vec3(4, 0, 0), Vec3(2, 6, 4));
        side.transform.set_euler_angles(Vec3(0, 0, -40));
        if (moving_side) side.get<RigidBody>()->set_constraints(Freeze::all);
        RigidBody& rb = *box.get<RigidBody>();
        rb.set_use_gravity(false);
        rb.set_constraints(Freeze::rotation);
        box.add<Driver>().per_step = Vec3(per_step, 0, 0);
    }
};

// Another moving body's side stops a body driven into it and never lifts it,
// however long the drive goes on.
TEST_F(PhysicsTest, ADrivenBodyDoesNotClimbAnotherMovingBodysSlantedSide) {
    for (float per_step : {0.3f, 1.5f}) {
        TestWorld w;
        SlantedSide run(w, true, per_step);
        float highest = 0;
        for (int i = 0; i < 60; ++i) {
            w.e.fixed_step();
            highest = std::max(highest, run.box.transform.position().y);
        }
        EXPECT_LT(highest, 0.1f) << per_step;
        EXPECT_LT(std::fabs(run.box.get<RigidBody>()->velocity().y), 0.5f) << per_step;
        EXPECT_LT(run.box.transform.position().x, 3.0f) << per_step;
    }
}

// Fast enough to be swept, a body stopped at a slanted wall loses its speed
// into the wall without it turning into a climb.
TEST_F(PhysicsTest, ASweepStoppedAtASlantedWallGivesNoLift) {
    SlantedSide run(*this, false, 1.5f);
    e.run_steps(2);  // the second step ends inside the wall
    EXPECT_LT(run.box.transform.position().x, 3.0f);
    EXPECT_LT(std::fabs(run.box.get<RigidBody>()->velocity().y), 0.5f);
}

// A body driven after a slower driven one, as a car behind a rival, tilted
// a little as by a knock: it catches up and then keeps behind, on its
// wheels. Pressing on would pump the contact with a fresh impulse every step
// (the drive renews the speed), which pitched it over the other one's back.
TEST_F(PhysicsTest, ADrivenBodyBehindASlowerDrivenOneStaysBehindItUpright) {
    struct Case {
        float slow_height, roll, pitch;
    };
    for (const Case c : {Case{0.8f, 0, 0}, Case{1.15f, 15, -6}}) {
        TestWorld w;
        w.road(80, 40);
        Object& slow = w.box_body("slow", Vec3(0, c.slow_height / 2, -60), Vec3(2.1f, c.slow_height, 4.5f), 1.1f);
        slow.get<RigidBody>()->set_constraints(Freeze::rotation);
        slow.add<Driver>().per_step = Vec3(0, 0, 0.4f);
        Object& fast = w.box_body("fast", Vec3(0.3f, 0.9f, -66), Vec3(2, 1.3f, 4.2f), 1.1f);
        fast.transform.set_euler_angles(Vec3(c.pitch, 0, c.roll));
        RigidBody& rb = *fast.get<RigidBody>();
        rb.set_constraints(Freeze::rotation_y);
        rb.set_angular_drag(12);
        fast.add<Driver>().per_step = Vec3(0, 0, 0.8f);
        float tilt = 0, highest = 0;
        for (int i = 0; i < 150; ++i) {
            w.e.fixed_step();
            tilt = std::max(tilt, glm::degrees(std::acos(std::clamp(fast.transform.up().y, -1.0f, 1.0f))));
            highest = std::max(highest, fast.transform.position().y);
        }
        EXPECT_LT(tilt, 30.0f) << c.slow_height;
        EXPECT_LT(highest, 2.0f) << c.slow_height;
        EXPECT_LT(fast.transform.position().z, slow.transform.position().z - 3) << c.slow_height;
        EXPECT_GT(fast.transform.position().z, slow.transform.position().z - 5) << c.slow_height;
    }
}

// A few cars and boxes driven into each other on the road.
std::vector<Vec3> crash_run() {
    TestWorld run;
    run.road();
    std::vector<Object*> bodies;
    for (int i = 0; i < 3; ++i) {
        Object& c = run.car("car", Vec3(i * 3.0f - 3, 0.8f, -6 + i));
        c.add<Driver>().per_step = Vec3(0.05f * (1 - i), 0, 0.12f);
        bodies.push_back(&c);
    }
    for (int i = 0; i < 4; ++i) bodies.push_back(&run.box_body("crate", Vec3(i * 0.7f - 1, 1 + i, 2)));
    run.e.run_steps(300);
    std::vector<Vec3> out;
    for (Object* o : bodies) {
        out.push_back(o->transform.position());
        out.push_back(o->get<RigidBody>()->velocity());
    }
    return out;
}

TEST(PhysicsDeterminism, TwoIdenticalRunsGiveIdenticalPositions) {
    const std::vector<Vec3> a = crash_run();
    const std::vector<Vec3> b = crash_run();
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec3)), 0);
    // The runs did something: the crates fell and the cars moved.
    EXPECT_GT(glm::length(a[0] - Vec3(-3, 0.8f, -6)), 5.0f);
}

}  // namespace
