/*
 * Checks the matrices used for drawing: a world matrix built through a parent chain, the blend of
 * two poses, and a history that blends between its last two snapshots. Expected poses come from a
 * local builder and are compared element by element within a tolerance, except where the history
 * must hand back the current pose unchanged.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/render/pose.hpp"

namespace sl {
namespace {

// Scales the rotation's columns and puts the position in the fourth, so a point is scaled first,
// then rotated, then moved. Angles are in degrees.
Mat4 pose(Vec3 p, Vec3 euler, Vec3 s = Vec3(1)) {
    const glm::mat3 r = glm::mat3_cast(rot::euler(euler));
    Mat4 m(1.0f);
    m[0] = Vec4(r[0] * s.x, 0);
    m[1] = Vec4(r[1] * s.y, 0);
    m[2] = Vec4(r[2] * s.z, 0);
    m[3] = Vec4(p, 1);
    return m;
}

void expect_mat_near(const Mat4& a, const Mat4& b, float eps = 1e-4f) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], eps) << "column " << c << " row " << r;
}

TEST(WorldMatrix, MatchesTheTransformThroughAChain) {
    Engine e;
    Object& a = e.scene().create("a");
    Object& b = e.scene().create("b", &a);
    Object& c = e.scene().create("c", &b);
    a.transform.set_local_position(Vec3(5, 1, -2));
    a.transform.set_local_euler_angles(Vec3(10, 70, -15));
    a.transform.set_local_scale(Vec3(2, 1, 0.5f));
    b.transform.set_local_position(Vec3(0, 3, 1));
    b.transform.set_local_euler_angles(Vec3(0, -30, 45));
    c.transform.set_local_position(Vec3(1, 0, 0));
    c.transform.set_local_scale(Vec3(1.5f));
    // The rotated parents and the uneven scale of a make a wrong multiplication order show. The
    // point below checks the same chain through transform_point.
    expect_mat_near(world_matrix_of(c.transform), c.transform.world_matrix());
    const Vec3 p = Vec3(world_matrix_of(c.transform) * Vec4(0.2f, 0.3f, 0.4f, 1));
    const Vec3 q = c.transform.transform_point(Vec3(0.2f, 0.3f, 0.4f));
    EXPECT_NEAR(glm::distance(p, q), 0.0f, 1e-4f);
}

TEST(InterpolatePose, BlendsTranslationRotationAndScale) {
    const Mat4 a = pose(Vec3(0, 0, 0), Vec3(0, 0, 0), Vec3(1));
    const Mat4 b = pose(Vec3(10, 2, 0), Vec3(0, 90, 0), Vec3(3));
    expect_mat_near(interpolate_pose(a, b, 0.5f), pose(Vec3(5, 1, 0), Vec3(0, 45, 0), Vec3(2)));
    // A quarter of the way, scale goes from 1 to 1.5 and the turn from 0 to 22.5 degrees.
    expect_mat_near(interpolate_pose(a, b, 0.25f), pose(Vec3(2.5f, 0.5f, 0), Vec3(0, 22.5f, 0), Vec3(1.5f)));
    // Clamped to the ends.
    expect_mat_near(interpolate_pose(a, b, -1.0f), a);
    expect_mat_near(interpolate_pose(a, b, 2.0f), b);
}

TEST(InterpolatePose, TakesTheShortWayRoundAndKeepsMirroring) {
    const Mat4 a = pose(Vec3(0), Vec3(0, 350, 0));
    const Mat4 b = pose(Vec3(0), Vec3(0, 10, 0));
    // From 350 to 10 degrees the short way is 20 degrees through 0; the long way would give 180.
    expect_mat_near(interpolate_pose(a, b, 0.5f), pose(Vec3(0), Vec3(0, 0, 0)));
    const Mat4 ma = pose(Vec3(0), Vec3(0, 0, 0), Vec3(-1, 1, 1));
    const Mat4 mb = pose(Vec3(0), Vec3(0, 40, 0), Vec3(-1, 1, 1));
    // A negative scale on one axis flips handedness, which a rotation alone cannot hold, so the
    // mirror must survive the blend.
    expect_mat_near(interpolate_pose(ma, mb, 0.5f), pose(Vec3(0), Vec3(0, 20, 0), Vec3(-1, 1, 1)));
}

TEST(PoseHistory, DrawsBetweenTheLastTwoStepsUnlessMovedSince) {
    PoseHistory h;
    const Mat4 p0 = pose(Vec3(0, 0, 0), Vec3(0));
    const Mat4 p1 = pose(Vec3(1, 0, 0), Vec3(0));
    const Mat4 p2 = pose(Vec3(3, 0, 0), Vec3(0));
    // One snapshot: nothing to blend from.
    h.snapshot(p0);
    expect_mat_near(h.draw_pose(p0, 0.5f), p0);
    h.snapshot(p1);
    // The pose passed in equals the newest snapshot, so the blend applies: 0 + 0.25 * (1 - 0) =
    // 0.25.
    expect_mat_near(h.draw_pose(p1, 0.25f), pose(Vec3(0.25f, 0, 0), Vec3(0)));
    h.snapshot(p2);
    // p0 has dropped out, leaving p1 and p2: 1 + 0.5 * (3 - 1) = 2.
    expect_mat_near(h.draw_pose(p2, 0.5f), pose(Vec3(2, 0, 0), Vec3(0)));
    // A script moved it after the step: its pose now wins.
    const Mat4 moved = pose(Vec3(7, 0, 0), Vec3(0));
    expect_mat_near(h.draw_pose(moved, 0.5f), moved);
    // Standing still: the current pose exactly.
    h.snapshot(p2);
    EXPECT_EQ(h.draw_pose(p2, 0.5f), p2);
    // A teleport is not smeared across the step.
    const Mat4 far = pose(Vec3(500, 0, 0), Vec3(0));
    h.snapshot(far);
    EXPECT_EQ(h.draw_pose(far, 0.5f), far);
    h.reset();
    h.snapshot(p0);
    EXPECT_EQ(h.draw_pose(p0, 0.5f), p0);
}

}  // namespace
}  // namespace sl
