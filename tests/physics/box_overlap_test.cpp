// Two boxes overlap exactly when Bullet's box-box test finds them touching,
// and a trigger box hears of a body's box only while they overlap.
#include <random>

#include "physics_fixture.hpp"
#include "point_count.hpp"
#include "platform/physics/box_overlap_algorithm.hpp"

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>

namespace sl {
namespace {

TEST(BoxOverlap, AgreesWithBulletsBoxBoxTest) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(-1, 1);
    const auto vec = [&](float s) { return btVector3(unit(rng), unit(rng), unit(rng)) * s; };
    int overlapping = 0;
    const int cases = 4000;
    for (int i = 0; i < cases; ++i) {
        // A car-sized box and a gate-sized one, turned any way, close together.
        btBoxShape car(btVector3(0.9f, 0.6f, 2.2f) + vec(0.2f));
        btBoxShape gate(btVector3(6, 6, 2) + vec(1.5f));
        const btTransform car_pose(btQuaternion(vec(1).normalized(), unit(rng) * SIMD_PI), vec(9));
        const btTransform gate_pose(btQuaternion(vec(1).normalized(), unit(rng) * SIMD_PI), vec(2));
        btBoxBoxDetector bullet(&car, &gate);
        btDiscreteCollisionDetectorInterface::ClosestPointInput in;
        in.m_transformA = car_pose;
        in.m_transformB = gate_pose;
        test::PointCount count;
        bullet.getClosestPoints(in, count, nullptr);
        const bool overlap =
            boxes_overlap(car.getHalfExtentsWithMargin(), car_pose, gate.getHalfExtentsWithMargin(), gate_pose);
        EXPECT_EQ(overlap, count.points > 0) << "case " << i;
        overlapping += overlap;
    }
    EXPECT_GT(overlapping, cases / 5);
    EXPECT_LT(overlapping, cases * 4 / 5);
}

TEST(BoxOverlap, EdgeAcrossEdgeIsSeparatedOnlyByTheirCross) {
    // Two unit cubes turned 45 degrees, one about x and one about y, their
    // edges crossing: no face axis separates them when they are 1.5 apart
    // along z, only the cross of those two edges does.
    const btVector3 half(0.5f, 0.5f, 0.5f);
    const btTransform a(btQuaternion(btVector3(1, 0, 0), SIMD_PI / 4), btVector3(0, 0, 0));
    for (const auto& [gap, overlap] : {std::pair{1.5f, false}, std::pair{1.35f, true}}) {
        const btTransform b(btQuaternion(btVector3(0, 1, 0), SIMD_PI / 4), btVector3(0, 0, gap));
        EXPECT_EQ(boxes_overlap(half, a, half, b), overlap) << gap;
        EXPECT_EQ(boxes_overlap(half, b, half, a), overlap) << gap;
    }
}

using test::PhysicsTest;

TEST_F(PhysicsTest, ATriggerBoxHearsOfABoxOnlyWhileTheyOverlap) {
    road();
    // A gate 1 deep along z, and a unit box driven through it along z.
    Object& gate = static_box("gate", Vec3(0, 2, 0), Vec3(6, 4, 1), true);
    auto& log = gate.add<test::ContactLog>();
    Object& box = box_body("box", Vec3(0, 0.5f, -3));
    box.get<RigidBody>()->set_constraints(Freeze::rotation);
    box.add<test::Driver>().per_step = Vec3(0, 0, 0.1f);
    int heard_steps = 0;
    for (int i = 0; i < 60; ++i) {
        const float z = box.transform.position().z;  // where this step meets the gate
        e.fixed_step();
        const bool heard = !log.stays.empty() && log.stays.back().step == e.time.fixed_step_count;
        heard_steps += heard;
        const float apart = std::fabs(z) - 1.0f;  // beyond the two half depths
        if (std::fabs(apart) > 0.03f) {
            EXPECT_EQ(heard, apart < 0) << "z " << z;
        }
    }
    EXPECT_GE(heard_steps, 19);
}

}  // namespace
}  // namespace sl
