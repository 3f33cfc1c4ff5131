/*
 * Decides whether two oriented boxes overlap by looking for an axis that separates them, and
 * reports the answer as a manifold with one point or none. The create function settles which pairs
 * get this test; processCollision then clears and refills the manifold on every call, so no result
 * carries over from the last.
 */
#include "platform/physics/box_overlap_algorithm.hpp"

#include <cmath>

namespace sl {
namespace {
// Keeps the cross axes of nearly parallel edges from reading as separating.
constexpr btScalar parallel_slack = 1e-6f;
}  // namespace

bool boxes_overlap(const btVector3& half_a, const btTransform& a, const btVector3& half_b, const btTransform& b) {
    // b's axes (columns) and centre in a's frame.
    const btMatrix3x3 r = a.getBasis().transposeTimes(b.getBasis());
    const btVector3 t = a.getBasis().transpose() * (b.getOrigin() - a.getOrigin());
    btScalar abs_r[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) abs_r[i][j] = std::fabs(r[i][j]) + parallel_slack;
    // Along a's axes the centres lie |t[i]| apart and the boxes reach half_a[i] and rb. Aligned
    // cubes of half extent 1 with centres 2.1 apart are separated, as 2.1 > 2.000003; at 2 they
    // touch, which counts as overlap.
    for (int i = 0; i < 3; ++i) {
        const btScalar rb = half_b[0] * abs_r[i][0] + half_b[1] * abs_r[i][1] + half_b[2] * abs_r[i][2];
        if (std::fabs(t[i]) > half_a[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar ra = half_a[0] * abs_r[0][j] + half_a[1] * abs_r[1][j] + half_a[2] * abs_r[2][j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + half_b[j]) return false;
    }
    // The cross axes keep their own length, since both sides of the comparison scale with it. The
    // two crossed edges are perpendicular to the axis and add nothing, which leaves two terms in
    // each radius.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar ra = half_a[i1] * abs_r[i2][j] + half_a[i2] * abs_r[i1][j];
            const btScalar rb = half_b[j1] * abs_r[i][j2] + half_b[j2] * abs_r[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

void BoxOverlapAlgorithm::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                           const btDispatcherInfo&, btManifoldResult* out) {
    out->setPersistentManifold(manifold_);
    // Without this the point of an earlier overlap would stay after the boxes part.
    manifold_->clearManifold();
    const auto& box_a = static_cast<const btBoxShape&>(*a->getCollisionShape());
    const auto& box_b = static_cast<const btBoxShape&>(*b->getCollisionShape());
    if (boxes_overlap(box_a.getHalfExtentsWithMargin(), a->getWorldTransform(), box_b.getHalfExtentsWithMargin(),
                      b->getWorldTransform()))
        out->addContactPoint(btVector3(0, 1, 0), a->getWorldTransform().getOrigin(), 0);
}

btCollisionAlgorithm* BoxOverlapAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                                const btCollisionObjectWrapper* a,
                                                                                const btCollisionObjectWrapper* b) {
    // Settled when the algorithm is made: processCollision does not look at these flags again.
    if (a->getCollisionObject()->hasContactResponse() && b->getCollisionObject()->hasContactResponse())
        return solid->CreateCollisionAlgorithm(ci, a, b);
    return make<BoxOverlapAlgorithm>(ci, a, b);
}

}  // namespace sl
