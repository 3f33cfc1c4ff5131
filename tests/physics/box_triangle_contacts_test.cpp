// The cheap box-triangle test only ever spares the convex test work that
// would have found no contact, and spares it often.
#include <gtest/gtest.h>

#include <random>

#include "platform/physics/box_triangle_contacts.hpp"
#include "point_count.hpp"

namespace sl {
namespace {

// Contacts Bullet's convex test (GJK, then EPA when they overlap) reports
// for the pair, asked as the box-triangle algorithm asks it.
int convex_contacts(const btBoxShape& box, const btTransform& box_pose, const btTriangleShape& tri,
                    const btTransform& tri_pose, btScalar max_distance) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    btGjkPairDetector gjk(&box, &tri, &simplex, &depth);
    btGjkPairDetector::ClosestPointInput in;
    in.m_transformA = box_pose;
    in.m_transformB = tri_pose;
    in.m_maximumDistanceSquared = max_distance * max_distance;
    test::PointCount count;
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

namespace sl {
namespace {

// A car-sized box, level at `height` above y = 0 (its centre 0.5 higher),
// against the two triangles of the flat square -10..10 on y = 0, which
// share the diagonal from (-10, -10) to (10, 10): edge 0 of `lower`, edge 2
// of `upper`. As the box-triangle algorithm asks: the cheap test first.
struct FlatQuad {
    btBoxShape box{btVector3(1, 0.5f, 2)};
    btTriangleShape lower{btVector3(-10, 0, -10), btVector3(10, 0, 10), btVector3(10, 0, -10)};
    btTriangleShape upper{btVector3(-10, 0, -10), btVector3(-10, 0, 10), btVector3(10, 0, 10)};

    int contacts(const btTriangleShape& t, btVector3 at, btScalar height, unsigned smooth, CornerContact out[8],
                 btQuaternion turn = btQuaternion::getIdentity()) {
        const btTransform pose(turn, at + btVector3(0, height + 0.5f, 0));
        if (box_triangle_apart(box, pose, t, btTransform::getIdentity(), 0.05f + box.getMargin())) return 0;
        return box_corner_contacts(box, pose, t, btTransform::getIdentity(), 0.05f, smooth, smooth, out);
    }
};

TEST(BoxCornerContacts, ABoxOnAFaceRestsOnItsNearCornersAndOnlyThere) {
    FlatQuad q;
    CornerContact c[8];
    struct Case {
        const char* what;
        btVector3 at;
        btScalar height;
        bool diagonal_smooth;
        int lower, upper;  // contacts from each triangle, -1 for the general test
    };
    const Case cases[] = {
        {"inside one triangle, touching", {5, 0, -5}, 0.0f, false, 4, 0},
        {"inside one triangle, 3 cm up", {5, 0, -5}, 0.03f, false, 4, 0},
        {"inside one triangle, 10 cm up", {5, 0, -5}, 0.1f, false, 0, 0},
        {"sunk 5 cm", {5, 0, -5}, -0.05f, false, 4, 0},
        {"across the diagonal, smooth", {0, 0, 0}, 0.0f, true, 2, 2},
        {"across the diagonal, not marked smooth", {0, 0, 0}, 0.0f, false, -1, -1},
        {"over the open outer edge", {9.5f, 0, -5}, 0.0f, true, -1, 0},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(q.contacts(q.lower, k.at, k.height, k.diagonal_smooth ? 1 : 0, c), k.lower) << k.what;
        EXPECT_EQ(q.contacts(q.upper, k.at, k.height, k.diagonal_smooth ? 4 : 0, c), k.upper) << k.what;
    }

    // The contacts: the bottom corners' feet on the plane, its normal up,
    // each corner's height above it.
    ASSERT_EQ(q.contacts(q.lower, {5, 0, -5}, 0.02f, 0, c), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(c[i].normal.y(), 1, 1e-6f);
        EXPECT_NEAR(c[i].on_plane.y(), 0, 1e-6f);
        EXPECT_NEAR(c[i].depth, 0.02f, 1e-5f);
        EXPECT_NEAR(std::fabs(c[i].on_plane.x() - 5), 1, 1e-5f);
        EXPECT_NEAR(std::fabs(c[i].on_plane.z() + 5), 2, 1e-5f);
    }

    // Tipped onto one edge: only the two low corners touch, and from below
    // the face the normal points down to the box.
    const btQuaternion tip(btVector3(0, 0, 1), 0.3f);
    const btTransform tipped(tip, btVector3(5, 1 * std::sin(0.3f) + 0.5f * std::cos(0.3f), -5));
    EXPECT_EQ(box_corner_contacts(q.box, tipped, q.lower, btTransform::getIdentity(), 0.05f, 0, 0, c), 2);
    const btTransform under(btQuaternion::getIdentity(), btVector3(5, -0.52f, -5));
    ASSERT_EQ(box_corner_contacts(q.box, under, q.lower, btTransform::getIdentity(), 0.05f, 0, 0, c), 4);
    EXPECT_NEAR(c[0].normal.y(), -1, 1e-6f);
    EXPECT_NEAR(c[0].depth, 0.02f, 1e-5f);
}

}  // namespace
}  // namespace sl
