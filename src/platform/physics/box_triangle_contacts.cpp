#include "platform/physics/box_triangle_contacts.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/physics_world.hpp"

namespace sl {
namespace {
// Room for the convex test's own rounding.
constexpr btScalar slack = 0.01f;
// How far past a triangle's edge a corner's foot may fall and still count as
// spanned (rounding, and a corner right on the edge two triangles share).
constexpr btScalar edge_slack = 0.001f;

// The triangle in the box's space; edge e runs from vertex e to vertex e + 1.
// Its edges and normal are worked out only for a triangle the box's own
// axes do not already keep apart (`measure`).
struct LocalTriangle {
    btVector3 v[3];
    btVector3 edge[3];
    btScalar length[3];  // of each edge
    btScalar wound;      // the length of the normal its winding gives: twice its area
    btVector3 n;         // that normal made unit (zero when the triangle has no area)
    LocalTriangle(const btTransform& to_box, const btVector3* vertices) {
        for (int i = 0; i < 3; ++i) v[i] = to_box(vertices[i]);
    }
    LocalTriangle(const btTransform& box_pose, const btTriangleShape& t, const btTransform& triangle_pose)
        : LocalTriangle(box_pose.inverseTimes(triangle_pose), t.m_vertices1) {}
    void measure() {
        for (int i = 0; i < 3; ++i) edge[i] = v[(i + 1) % 3] - v[i];
        for (int i = 0; i < 3; ++i) length[i] = edge[i].length();
        n = edge[0].cross(v[2] - v[0]);
        wound = n.length();
        n = wound > 0 ? n / wound : btVector3(0, 0, 0);
    }
};

// How far the box (its centre at the origin) reaches along the unit axis `a`.
btScalar reach(const btVector3& h, const btVector3& a) {
    return h.x() * std::fabs(a.x()) + h.y() * std::fabs(a.y()) + h.z() * std::fabs(a.z());
}

// The convex test measures between the shapes' cores and may stop early
// once their distance passes `max_distance`, then take both margins off
// again: a contact is possible up to `max_distance` plus both margins.
btScalar apart_limit(const btBoxShape& box, btScalar triangle_margin, btScalar max_distance) {
    return max_distance + box.getMargin() + triangle_margin + slack;
}

// Apart along one of the box's own axes.
bool apart_on_box_axes(const btVector3& h, const LocalTriangle& t, btScalar limit) {
    for (int a = 0; a < 3; ++a) {
        const btScalar lo = std::min({t.v[0][a], t.v[1][a], t.v[2][a]});
        const btScalar hi = std::max({t.v[0][a], t.v[1][a], t.v[2][a]});
        if (lo > h[a] + limit || hi < -h[a] - limit) return true;
    }
    return false;
}

// Apart along the triangle's normal or an edge's outward direction in its
// plane (the triangle measured).
bool apart_on_triangle_axes(const btVector3& h, const LocalTriangle& t, btScalar limit) {
    if (!(t.wound > 0)) return false;
    if (std::fabs(t.n.dot(t.v[0])) > reach(h, t.n) + limit) return true;
    for (int e = 0; e < 3; ++e) {
        if (!(t.length[e] > 0)) continue;
        const btVector3 out = t.edge[e].cross(t.n) / t.length[e];
        if (-out.dot(t.v[e]) > reach(h, out) + limit) return true;
    }
    return false;
}

// `h`: the box's half extents, margin included.
int corner_contacts(const btVector3& h, const btTransform& box_pose, const LocalTriangle& t, btScalar max_distance,
                    unsigned smooth_front, unsigned smooth_back, CornerContact out[8]) {
    if (!(t.wound > SIMD_EPSILON)) return -1;
    const bool front = t.n.dot(t.v[0]) <= 0;  // the box's centre on the side the winding faces
    const btVector3 n = front ? t.n : -t.n;
    const unsigned smooth = front ? smooth_front : smooth_back;
    const btScalar centre_height = -n.dot(t.v[0]);
    if (centre_height - reach(h, n) > max_distance) return 0;
    // A corner is (±h.x, ±h.y, ±h.z): its height over the plane, and how far
    // inside each edge its foot lies (along the edge's inward direction in
    // the plane, as long as the edge), are sums of the axes' parts.
    const btVector3 rise = n * h;
    btVector3 inward[3];
    btScalar inside_centre[3], least[3];
    for (int e = 0; e < 3; ++e) {
        const btVector3 in = t.n.cross(t.edge[e]);
        inward[e] = in * h;
        inside_centre[e] = -in.dot(t.v[e]);
        least[e] = -edge_slack * t.length[e];
    }
    const btVector3 normal = box_pose.getBasis() * n;
    int count = 0;
    for (int k = 0; k < 8; ++k) {
        const btVector3 sign(k & 1 ? 1.0f : -1.0f, k & 2 ? 1.0f : -1.0f, k & 4 ? 1.0f : -1.0f);
        const btScalar height = centre_height + sign.dot(rise);
        if (height > max_distance) continue;
        bool spanned = true;
        for (int e = 0; e < 3; ++e) {
            if (inside_centre[e] + sign.dot(inward[e]) >= least[e]) continue;
            if (!(smooth & (1u << e))) return -1;  // the edge itself may touch the box
            spanned = false;                       // the neighbour's corner
        }
        if (spanned) out[count++] = {normal, box_pose * (sign * h - n * height), height};
    }
    return count;
}
}  // namespace

bool box_triangle_apart(const btBoxShape& box, const btTransform& box_pose, const btTriangleShape& triangle,
                        const btTransform& triangle_pose, btScalar max_distance) {
    const btVector3 h = box.getHalfExtentsWithMargin();
    const btScalar limit = apart_limit(box, triangle.getMargin(), max_distance);
    LocalTriangle t(box_pose, triangle, triangle_pose);
    if (apart_on_box_axes(h, t, limit)) return true;
    t.measure();
    return apart_on_triangle_axes(h, t, limit);
}

int box_corner_contacts(const btBoxShape& box, const btTransform& box_pose, const btTriangleShape& triangle,
                        const btTransform& triangle_pose, btScalar max_distance, unsigned smooth_front,
                        unsigned smooth_back, CornerContact out[8]) {
    LocalTriangle t(box_pose, triangle, triangle_pose);
    t.measure();
    return corner_contacts(box.getHalfExtentsWithMargin(), box_pose, t, max_distance, smooth_front, smooth_back, out);
}

BoxTriangles::BoxTriangles(const btBoxShape& box, const btTransform& box_pose, const btTransform& mesh_pose,
                           btScalar triangle_margin, btScalar threshold)
    : half_(box.getHalfExtentsWithMargin()),
      limit_(apart_limit(box, triangle_margin, box.getMargin() + triangle_margin + threshold)),
      box_pose_(box_pose),
      to_box_(box_pose.inverseTimes(mesh_pose)),
      threshold_(threshold) {}

int BoxTriangles::contacts(const btVector3* vertices, unsigned smooth_front, unsigned smooth_back,
                           CornerContact out[8]) const {
    LocalTriangle t(to_box_, vertices);
    if (apart_on_box_axes(half_, t, limit_)) return 0;
    t.measure();
    if (apart_on_triangle_axes(half_, t, limit_)) return 0;
    if (!PhysicsWorld::ground(box_pose_.getBasis() * t.n)) return -1;
    return corner_contacts(half_, box_pose_, t, threshold_, smooth_front, smooth_back, out);
}

}  // namespace sl
