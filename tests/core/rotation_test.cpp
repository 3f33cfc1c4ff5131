/*
 * Pins down the rotation conventions shared by the rot functions and Transform: angles in degrees,
 * +z as forward, and Euler turns applied about z, then x, then y. Most tests run a table of cases
 * through a conversion and compare vectors, or compare rotations by the angle between them. The
 * Transform tests need an Engine, because objects are created in its scene.
 */
#include <gtest/gtest.h>

#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/engine.hpp"

using namespace sl;

namespace {
// The tolerance is absolute and per component: float sines and cosines of right angles leave tiny
// remainders where the tables say 0.
void expect_vec(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Rotation, EulerTurnsAxesAsTheWorldRulesSay) {
    struct Case {
        Vec3 euler, local, world;
    };
    // The two-angle cases tell the order apart. For {90, 90, 0}, pitch takes up (0,1,0) to (0,0,1)
    // and yaw then takes that to (1,0,0); with yaw first, up would not move and the result would
    // be (0,0,1).
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // positive yaw turns right
        {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // positive pitch noses down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // roll lifts the right side
        {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},   // z, then x, then y
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        expect_vec(rot::euler(c.euler) * c.local, c.world);
    }
}

TEST(Rotation, EulerReadsBackInZeroTo360) {
    const Vec3 cases[][2] = {
        {{30, 45, 60}, {30, 45, 60}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 370, 0}, {0, 10, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 200, 300}, {10, 200, 300}},
    };
    for (const auto& c : cases) {
        const Vec3 e = rot::to_euler(rot::euler(c[0]));
        SCOPED_TRACE(testing::Message() << c[0].x << "," << c[0].y << "," << c[0].z);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            // The upper bound is strict: a full turn has to read back as 0, not 360.
            EXPECT_LT(e[i], 360.0f);
        }
        expect_vec(e, c[1], 1e-2f);
    }
    // Straight down: the gimbal case still gives the same rotation back.
    const Quat q = rot::euler(90, 30, 0);
    // At a pitch of 90, yaw and roll turn about the same line, so many angle triples describe one
    // rotation. The rotations are compared, not the angles.
    const Quat back = rot::euler(rot::to_euler(q));
    EXPECT_LT(rot::angle_between(q, back), 0.1f);
}

TEST(Rotation, YawAloneMatchesTheFullAngles) {
    // Exactly the same angle as to_euler's, the gimbal case included.
    for (const Vec3 e : {Vec3(30, 45, 60), Vec3(-10, -200, -30), Vec3(90, 30, 0), Vec3(-90, 300, 10), Vec3(0)}) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        const Quat q = rot::euler(e);
        // Exact equality on purpose: yaw_of must agree with to_euler to the last bit, not just
        // closely.
        EXPECT_EQ(rot::yaw_of(q), rot::to_euler(q).y);
        const Quat turn = rot::yaw(e.y), full = rot::euler(0, e.y, 0);
        EXPECT_EQ(turn.w, full.w);
        EXPECT_EQ(turn.y, full.y);
        EXPECT_EQ(turn.x, 0.0f);
        EXPECT_EQ(turn.z, 0.0f);
    }
}

TEST(Rotation, RotateTurnsInOwnFrame) {
    Engine e;
    Object& o = e.scene().create("o");
    o.transform.set_euler_angles({0, 90, 0});  // facing +x
    o.transform.rotate({90, 0, 0});            // pitch about its own right axis (world -z)
    expect_vec(o.transform.forward(), {0, -1, 0});
    o.transform.set_euler_angles({0, 90, 0});
    // Forward already lies along the world x axis, so this turn leaves it alone and only swings up
    // from +y to +z.
    o.transform.rotate_world({90, 0, 0});      // pitch about the world x axis
    expect_vec(o.transform.forward(), {1, 0, 0});
    expect_vec(o.transform.up(), {0, 0, 1});
}

TEST(Rotation, BlendsClampTheirParameter) {
    const Quat a = rot::euler(0, 0, 0), b = rot::euler(0, 90, 0);
    EXPECT_LT(rot::angle_between(rot::slerp(a, b, 2.0f), b), 1e-3f);
    EXPECT_LT(rot::angle_between(rot::slerp(a, b, -1.0f), a), 1e-3f);
    EXPECT_LT(rot::angle_between(rot::lerp(a, b, 5.0f), b), 1e-3f);
    EXPECT_LT(rot::angle_between(rot::lerp(a, b, -5.0f), a), 1e-3f);
    EXPECT_NEAR(rot::angle_between(rot::slerp(a, b, 0.5f), a), 45.0f, 1e-2f);
    // lerp is normalised and takes the short way round.
    const Quat m = rot::lerp(a, Quat(-b.w, -b.x, -b.y, -b.z), 0.5f);
    // Negating all four parts of b gives the same rotation. Blended without a sign flip, the
    // halfway point would lie 135 degrees from a instead of 45.
    EXPECT_NEAR(glm::length(m), 1.0f, 1e-5f);
    EXPECT_NEAR(rot::angle_between(m, a), 45.0f, 1e-2f);
}

TEST(Rotation, LookRotation) {
    struct Case {
        Vec3 forward, euler;
    };
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, 0}},
        {{1, 0, 0}, {0, 90, 0}},
        {{0, 0, -1}, {0, 180, 0}},
        {{-1, 0, 0}, {0, 270, 0}},
        {{0, -1, 1}, {45, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.forward.x << "," << c.forward.y << "," << c.forward.z);
        const Quat q = rot::look_rotation(c.forward);
        EXPECT_LT(rot::angle_between(q, rot::euler(c.euler)), 1e-2f);
        // The last case has length √2, so look_rotation must cope with a forward that is not a
        // unit vector.
        expect_vec(forward_of(q), glm::normalize(c.forward));
    }
    // Straight up still looks along the axis and stays a unit rotation.
    expect_vec(forward_of(rot::look_rotation({0, 1, 0})), {0, 1, 0});
    // A zero vector names no direction, so only a unit quaternion is asked for, not a particular
    // one.
    EXPECT_NEAR(glm::length(rot::look_rotation({0, 0, 0})), 1.0f, 1e-6f);
}

TEST(Transform, ParentChainAndInverse) {
    Engine e;
    Object& car = e.scene().create("car");
    Object& wheel = e.scene().create("wheel", &car);
    wheel.transform.set_local_position({1, 0, 2});
    car.transform.set_position({10, 0, 0});
    car.transform.set_euler_angles({0, 90, 0});
    // Yaw 90 takes the local offset (1,0,2) to (2,0,-1); adding the car's (10,0,0) gives
    // (12,0,-1). The offset was set before the car moved, so the world position must follow the
    // parent.
    expect_vec(wheel.transform.position(), {12, 0, -1});
    expect_vec(car.transform.inverse_transform_point(wheel.transform.position()), {1, 0, 2});
    wheel.transform.set_parent(nullptr);  // keeps its world pose
    expect_vec(wheel.transform.position(), {12, 0, -1});
    EXPECT_LT(rot::angle_between(wheel.transform.rotation(), rot::euler(0, 90, 0)), 1e-3f);
}
