// The cheap box-triangle test only ever spares the convex test work that
// would have found no contact, and spares it often.
#include <gtest/gtest.h>

#include <random>

#include "platform/physics/box_triangle_filter.hpp"

namespace sl {
namespace {

// Contacts Bullet's convex test (GJK, then EPA when they overlap) reports
// for the pair, asked as the box-triangle algorithm asks it.
struct Count : btDiscreteCollisionDetectorInterface::Result {
    int points = 0;
    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar) override { ++points; }
};

int convex_contacts(const btBoxShape& box, const btTransform& box_pose, const btTriangleShape& tri,
                    const btTransform& tri_pose, btScalar max_distance) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    btGjkPairDetector gjk(&box, &tri, &simplex, &depth);
    btGjkPairDetector::ClosestPointInput in;
    in.m_transformA = box_pose;
    in.m_transformB = tri_pose;
    in.m_maximumDistanceSquared = max_distance * max_distance;
    Count count;
    gjk.getClosestPoints(in, count, nullptr);
    return count.points;
}

TEST(BoxTriangleFilter, SparesOnlyPairsTheConvexTestFindsApart) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(-1, 1);
    const auto vec = [&](float s) { return btVector3(unit(rng), unit(rng), unit(rng)) * s; };
    int spared = 0, touching = 0;
    const int cases = 4000;
    for (int i = 0; i < cases; ++i) {
        // A car-sized box turned any way, near a road-sized triangle.
        btBoxShape box(btVector3(0.9f, 0.45f, 2.1f) + vec(0.1f));
        box.setMargin(0.04f);
        const btVector3 a = vec(3), b = a + vec(4), c = a + vec(4);
        btTriangleShape tri(a, b, c);
        tri.setMargin(0.04f);
        btQuaternion turn(vec(1).normalized(), unit(rng) * SIMD_PI);
        const btTransform box_pose(turn, a + vec(3.5f));
        btTransform tri_pose(btQuaternion(btVector3(0, 1, 0), unit(rng)), vec(0.5f));
        const btScalar max_distance = 0.04f + 0.04f + 0.06f;
        const bool apart = box_triangle_apart(box, box_pose, tri, tri_pose, max_distance);
        const int contacts = convex_contacts(box, box_pose, tri, tri_pose, max_distance);
        if (apart) {
            ++spared;
            EXPECT_EQ(contacts, 0) << "case " << i;
        }
        touching += contacts > 0;
    }
    // Both kinds of case came up, and the test spares most pairs that do not touch.
    EXPECT_GT(touching, cases / 10);
    EXPECT_GT(spared, (cases - touching) / 2);
}

}  // namespace
}  // namespace sl
