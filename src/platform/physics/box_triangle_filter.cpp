/*
 * Spares a box and a triangle the convex test when a few axis checks already prove them too far
 * apart for a contact. The check may err one way only: true has to mean surely apart, while false
 * just hands the pair on to Bullet's convex algorithm. A separation it overlooks costs time; one
 * claimed within contact range would lose a contact.
 */
#include "platform/physics/box_triangle_filter.hpp"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {
// Room for the convex test's own rounding.
constexpr btScalar slack = 0.01f;
}  // namespace

bool box_triangle_apart(const btBoxShape& box, const btTransform& box_pose, const btTriangleShape& triangle,
                        const btTransform& triangle_pose, btScalar max_distance) {
    // The convex test measures between the shapes' cores and may stop early
    // once their distance passes `max_distance`, then take both margins off
    // again: a contact is possible up to `max_distance` plus both margins.
    const btScalar limit = max_distance + box.getMargin() + triangle.getMargin() + slack;
    const btVector3 h = box.getHalfExtentsWithMargin();
    const btTransform to_box = box_pose.inverseTimes(triangle_pose);
    const btVector3 v[3] = {to_box(triangle.m_vertices1[0]), to_box(triangle.m_vertices1[1]),
                            to_box(triangle.m_vertices1[2])};
    // Here the box is centred on the origin with its edges along the axes, so each axis is a plain
    // interval test. With margins of 0.04 each and a max_distance of 0.1, limit is 0.19, and a
    // half extent of 0.5 rules out a triangle that starts past 0.69.
    for (int a = 0; a < 3; ++a) {
        const btScalar lo = std::min({v[0][a], v[1][a], v[2][a]});
        const btScalar hi = std::max({v[0][a], v[1][a], v[2][a]});
        if (lo > h[a] + limit || hi < -h[a] - limit) return true;
    }
    btVector3 n = (v[1] - v[0]).cross(v[2] - v[0]);
    const btScalar length = n.length();
    // A triangle without area has no normal to test, so it is left to the convex test.
    if (!(length > 0)) return false;
    n /= length;
    const btScalar reach = h.x() * std::fabs(n.x()) + h.y() * std::fabs(n.y()) + h.z() * std::fabs(n.z());
    return std::fabs(n.dot(v[0])) > reach + limit;
}

void BoxTriangleAlgorithm::processCollision(const btCollisionObjectWrapper* box,
                                            const btCollisionObjectWrapper* triangle, const btDispatcherInfo& info,
                                            btManifoldResult* out) {
    // Without a manifold there is no breaking threshold to read; the convex algorithm then runs
    // unfiltered and makes the manifold itself.
    if (const btPersistentManifold* manifold = getManifold()) {
        const auto& b = static_cast<const btBoxShape&>(*box->getCollisionShape());
        const auto& t = static_cast<const btTriangleShape&>(*triangle->getCollisionShape());
        const btScalar max_distance = b.getMargin() + t.getMargin() + manifold->getContactBreakingThreshold() +
                                      out->m_closestPointDistanceThreshold;
        if (box_triangle_apart(b, box->getWorldTransform(), t, triangle->getWorldTransform(), max_distance)) return;
    }
    btConvexConvexAlgorithm::processCollision(box, triangle, info, out);
}

btCollisionAlgorithm* BoxTriangleAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* box,
    const btCollisionObjectWrapper* triangle) {
    static_assert(sizeof(BoxTriangleAlgorithm) == sizeof(btConvexConvexAlgorithm),
                  "fits the dispatcher's pool of convex algorithms");
    // The memory is the dispatcher's: it goes back through freeCollisionAlgorithm after an
    // explicit destructor call, not through delete.
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxTriangleAlgorithm));
    return new (mem) BoxTriangleAlgorithm(ci.m_manifold, ci, box, triangle, m_pdSolver, m_numPerturbationIterations,
                                          m_minimumPointsPerturbationThreshold);
}

}  // namespace sl
