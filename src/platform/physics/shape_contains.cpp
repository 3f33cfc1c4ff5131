/*
 * Tests a point against a shape by its type, all in the shape's own frame; the ray cast uses it to
 * skip colliders that hold its origin. A point exactly on the surface counts as inside.
 */
#include "platform/physics/shape_contains.hpp"

#include <cmath>

#include "platform/physics/bullet.hpp"

namespace sl {

bool shape_contains(const btCollisionShape& shape, const btVector3& p) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return std::fabs(p.x()) <= h.x() && std::fabs(p.y()) <= h.y() && std::fabs(p.z()) <= h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
            return p.length2() <= r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            const int up = c.getUpAxis();
            btVector3 q = p;
            const btScalar h = c.getHalfHeight();
            // Takes the core segment out of the point's axis coordinate, leaving a plain sphere
            // test. With h = 1, 1.5 becomes 0.5, -1.5 becomes -0.5 and 0.4 becomes 0.
            q[up] = q[up] > h ? q[up] - h : (q[up] < -h ? q[up] + h : 0);
            return q.length2() <= c.getRadius() * c.getRadius();
        }
        case CONVEX_HULL_SHAPE_PROXYTYPE: {
            const auto& hull = static_cast<const btConvexHullShape&>(shape);
            const btConvexPolyhedron* poly = hull.getConvexPolyhedron();
            if (!poly) return false;
            const btScalar margin = hull.getMargin();
            for (int i = 0; i < poly->m_faces.size(); ++i) {
                const btScalar* pl = poly->m_faces[i].m_plane;
                // Lying more than the margin beyond a single face is enough to be outside.
                if (pl[0] * p.x() + pl[1] * p.y() + pl[2] * p.z() + pl[3] > margin) return false;
            }
            return true;
        }
        default: return false;
    }
}

}  // namespace sl
