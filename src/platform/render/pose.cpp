/*
 * Works out the pose an object is drawn at between fixed steps. A world matrix is built by walking
 * up the parents; PoseHistory::draw_pose decides whether the last two snapshots may be blended,
 * and interpolate_pose then splits both into translation, rotation and scale, blends these apart
 * and rebuilds the matrix.
 */
#include "platform/render/pose.hpp"

#include <cmath>

#include "platform/core/transform.hpp"

namespace sl {
namespace {

Mat4 local_matrix(const Transform& t) {
    const glm::mat3 r = glm::mat3_cast(t.local_rotation());
    const Vec3 s = t.local_scale();
    Mat4 m(1.0f);
    m[0] = Vec4(r[0] * s.x, 0);
    m[1] = Vec4(r[1] * s.y, 0);
    m[2] = Vec4(r[2] * s.z, 0);
    m[3] = Vec4(t.local_position(), 1);
    return m;
}

// Affine product: skips the constant last row.
Mat4 affine_mul(const Mat4& a, const Mat4& b) {
    const glm::mat3 ra(a);
    Mat4 m(1.0f);
    for (int c = 0; c < 3; ++c) m[c] = Vec4(ra * Vec3(b[c]), 0);
    m[3] = Vec4(ra * Vec3(b[3]) + Vec3(a[3]), 1);
    return m;
}

struct Decomposed {
    Vec3 t;
    Quat q;
    Vec3 s;
};

bool decompose(const Mat4& m, Decomposed& out) {
    out.t = Vec3(m[3]);
    glm::mat3 r(m);
    out.s = Vec3(glm::length(r[0]), glm::length(r[1]), glm::length(r[2]));
    // An axis this short has no usable direction, and dividing by it would blow up; the caller
    // blends the matrices directly instead.
    if (out.s.x < 1e-8f || out.s.y < 1e-8f || out.s.z < 1e-8f) return false;
    r[0] /= out.s.x;
    r[1] /= out.s.y;
    r[2] /= out.s.z;
    // A quaternion cannot hold a reflection, so it moves into the x scale: negating both the
    // column and its scale leaves their product unchanged.
    if (glm::determinant(r) < 0) {  // mirrored: keep the rotation proper
        out.s.x = -out.s.x;
        r[0] = -r[0];
    }
    out.q = glm::normalize(glm::quat_cast(r));
    return true;
}

}  // namespace

Mat4 world_matrix_of(const Transform& t) {
    const Mat4 local = local_matrix(t);
    return t.parent() ? affine_mul(world_matrix_of(*t.parent()), local) : local;
}

Mat4 interpolate_pose(const Mat4& a, const Mat4& b, float t) {
    t = clamp01(t);
    // The ends return their matrix untouched, free of rounding from the split and rebuild.
    if (t <= 0) return a;
    if (t >= 1) return b;
    Decomposed da, db;
    if (!decompose(a, da) || !decompose(b, db)) {
        Mat4 m;
        for (int c = 0; c < 4; ++c) m[c] = a[c] + (b[c] - a[c]) * t;
        return m;
    }
    const Quat q = rot::slerp(da.q, db.q, t);
    const Vec3 s = da.s + (db.s - da.s) * t;
    const glm::mat3 r = glm::mat3_cast(q);
    Mat4 m(1.0f);
    m[0] = Vec4(r[0] * s.x, 0);
    m[1] = Vec4(r[1] * s.y, 0);
    m[2] = Vec4(r[2] * s.z, 0);
    m[3] = Vec4(da.t + (db.t - da.t) * t, 1);
    return m;
}

Mat4 PoseHistory::draw_pose(const Mat4& now, float fraction) const {
    // The comparison is exact: any movement since the last snapshot makes the present pose win
    // over the blend.
    if (count < 2 || now != current || previous == current) return now;
    const Vec3 jump = Vec3(current[3]) - Vec3(previous[3]);
    if (glm::dot(jump, jump) > teleport_distance * teleport_distance) return now;
    return interpolate_pose(previous, current, fraction);
}

}  // namespace sl
