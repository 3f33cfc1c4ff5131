#include "platform/physics/box_triangle_contacts.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/mesh_edges.hpp"
#include "platform/physics/physics_world.hpp"

namespace sl {
namespace {
// Room for the convex test's own rounding.
constexpr btScalar slack = 0.01f;
// How far past a triangle's edge a corner's foot may fall and still count as
// spanned (rounding, and a corner right on the edge two triangles share).
constexpr btScalar edge_slack = 0.001f;

// The triangle's vertices and edges in the box's space; edge e runs from
// vertex e to vertex e + 1.
struct LocalTriangle {
    btVector3 v[3];
    btVector3 edge[3];
    btVector3 wound;  // the normal its winding gives, as long as twice its area
    LocalTriangle(const btTransform& box_pose, const btTriangleShape& t, const btTransform& triangle_pose) {
        const btTransform to_box = box_pose.inverseTimes(triangle_pose);
        for (int i = 0; i < 3; ++i) v[i] = to_box(t.m_vertices1[i]);
        for (int i = 0; i < 3; ++i) edge[i] = v[(i + 1) % 3] - v[i];
        wound = edge[0].cross(v[2] - v[0]);
    }
};

// How far the box (its centre at the origin) reaches along the unit axis `a`.
btScalar reach(const btVector3& h, const btVector3& a) {
    return h.x() * std::fabs(a.x()) + h.y() * std::fabs(a.y()) + h.z() * std::fabs(a.z());
}

bool apart(const btBoxShape& box, const LocalTriangle& t, btScalar triangle_margin, btScalar max_distance) {
    // The convex test measures between the shapes' cores and may stop early
    // once their distance passes `max_distance`, then take both margins off
    // again: a contact is possible up to `max_distance` plus both margins.
    const btScalar limit = max_distance + box.getMargin() + triangle_margin + slack;
    const btVector3 h = box.getHalfExtentsWithMargin();
    for (int a = 0; a < 3; ++a) {
        const btScalar lo = std::min({t.v[0][a], t.v[1][a], t.v[2][a]});
        const btScalar hi = std::max({t.v[0][a], t.v[1][a], t.v[2][a]});
        if (lo > h[a] + limit || hi < -h[a] - limit) return true;
    }
    const btScalar length = t.wound.length();
    if (!(length > 0)) return false;
    const btVector3 n = t.wound / length;
    if (std::fabs(n.dot(t.v[0])) > reach(h, n) + limit) return true;
    // Each edge's outward direction in the triangle's plane.
    for (int e = 0; e < 3; ++e) {
        btVector3 out = t.edge[e].cross(n);
        const btScalar l = out.length();
        if (!(l > 0)) continue;
        out /= l;
        if (-out.dot(t.v[e]) > reach(h, out) + limit) return true;
    }
    return false;
}

int corner_contacts(const btBoxShape& box, const btTransform& box_pose, const LocalTriangle& t, btScalar max_distance,
                    unsigned smooth_front, unsigned smooth_back, CornerContact out[8]) {
    const btScalar area = t.wound.length();
    if (!(area > SIMD_EPSILON)) return -1;
    const bool front = t.wound.dot(t.v[0]) <= 0;  // the box's centre on the side the winding faces
    const btVector3 n = t.wound / area * (front ? 1 : -1);
    const unsigned smooth = front ? smooth_front : smooth_back;
    const btScalar centre_height = -n.dot(t.v[0]);
    const btVector3 h = box.getHalfExtentsWithMargin();
    if (centre_height - reach(h, n) > max_distance) return 0;
    btScalar edge_slack_scaled[3];
    for (int e = 0; e < 3; ++e) edge_slack_scaled[e] = -edge_slack * t.edge[e].length() * area;
    int count = 0;
    for (int k = 0; k < 8; ++k) {
        const btVector3 corner(k & 1 ? h.x() : -h.x(), k & 2 ? h.y() : -h.y(), k & 4 ? h.z() : -h.z());
        const btScalar height = centre_height + n.dot(corner);
        if (height > max_distance) continue;
        const btVector3 foot = corner - n * height;
        bool spanned = true;
        for (int e = 0; e < 3; ++e) {
            if (t.edge[e].cross(foot - t.v[e]).dot(t.wound) >= edge_slack_scaled[e]) continue;
            if (!(smooth & (1u << e))) return -1;  // the edge itself may touch the box
            spanned = false;                       // the neighbour's corner
        }
        if (spanned) out[count++] = {box_pose.getBasis() * n, box_pose * foot, height};
    }
    return count;
}
}  // namespace

bool box_triangle_apart(const btBoxShape& box, const btTransform& box_pose, const btTriangleShape& triangle,
                        const btTransform& triangle_pose, btScalar max_distance) {
    return apart(box, LocalTriangle(box_pose, triangle, triangle_pose), triangle.getMargin(), max_distance);
}

int box_corner_contacts(const btBoxShape& box, const btTransform& box_pose, const btTriangleShape& triangle,
                        const btTransform& triangle_pose, btScalar max_distance, unsigned smooth_front,
                        unsigned smooth_back, CornerContact out[8]) {
    return corner_contacts(box, box_pose, LocalTriangle(box_pose, triangle, triangle_pose), max_distance, smooth_front,
                           smooth_back, out);
}

bool box_triangle_contacts(const btCollisionObjectWrapper* box, const btCollisionObjectWrapper* triangle,
                           btScalar threshold, btManifoldResult* out) {
    const auto& b = static_cast<const btBoxShape&>(*box->getCollisionShape());
    const auto& t = static_cast<const btTriangleShape&>(*triangle->getCollisionShape());
    const btTransform& box_pose = box->getWorldTransform();
    const btTransform& triangle_pose = triangle->getWorldTransform();
    const LocalTriangle local(box_pose, t, triangle_pose);
    if (apart(b, local, t.getMargin(), b.getMargin() + t.getMargin() + threshold)) return true;
    const btVector3 normal = box_pose.getBasis() * local.wound;
    if (!(normal.length2() > SIMD_EPSILON) || !PhysicsWorld::ground(normal.normalized())) return false;
    unsigned smooth_front = 0, smooth_back = 0;
    const btCollisionShape* mesh = triangle->m_parent ? triangle->m_parent->getCollisionShape() : nullptr;
    if (mesh && mesh->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE && mesh->getUserPointer()) {
        const auto& edges = *static_cast<const MeshEdges*>(mesh->getUserPointer());
        if (triangle->m_index >= 0 && static_cast<std::size_t>(triangle->m_index) < edges.triangles()) {
            smooth_front = edges.smooth(triangle->m_index, true);
            smooth_back = edges.smooth(triangle->m_index, false);
        }
    }
    CornerContact corners[8];
    const int count = corner_contacts(b, box_pose, local, threshold, smooth_front, smooth_back, corners);
    if (count < 0) return false;
    for (int i = 0; i < count; ++i) out->addContactPoint(corners[i].normal, corners[i].on_plane, corners[i].depth);
    return true;
}

}  // namespace sl
