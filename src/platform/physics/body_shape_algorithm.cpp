/*
 * Collides a body's compound with another shape one child at a time. Each child has its own Bullet
 * algorithm, kept between calls so that its contacts last; it is created when the child comes near
 * and dropped when their bounds part. The algorithms live in the dispatcher's memory and go back
 * there.
 */
#include "platform/physics/body_shape_algorithm.hpp"

namespace sl {

BodyShapeAlgorithm::~BodyShapeAlgorithm() {
    for (btCollisionAlgorithm*& a : children_) drop(a);
}

// The memory is the dispatcher's, so the destructor is run by hand before the block is returned.
// Clearing the caller's slot lets the next near pass create a new algorithm.
void BodyShapeAlgorithm::drop(btCollisionAlgorithm*& a) {
    if (!a) return;
    a->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(a);
    a = nullptr;
}

void BodyShapeAlgorithm::getAllContactManifolds(btManifoldArray& out) {
    for (btCollisionAlgorithm* a : children_)
        if (a) a->getAllContactManifolds(out);
}

void BodyShapeAlgorithm::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                          const btDispatcherInfo& info, btManifoldResult* out) {
    // The compound may be on either side; if both are compounds, the first is walked child by
    // child.
    const bool body_first = a->getCollisionShape()->isCompound();
    const btCollisionObjectWrapper* body = body_first ? a : b;
    const btCollisionObjectWrapper* other = body_first ? b : a;
    const auto& compound = static_cast<const btCompoundShape&>(*body->getCollisionShape());
    const int count = compound.getNumChildShapes();
    // After a change in the count an index may stand for another child, so none of the old
    // algorithms is kept.
    if (static_cast<int>(children_.size()) != count) {
        for (btCollisionAlgorithm*& c : children_) drop(c);
        children_.assign(static_cast<std::size_t>(count), nullptr);
    }
    // A triangle mesh walks only its triangles near the child itself; any
    // other shape is first checked against the child's bounds.
    const bool walks_itself = other->getCollisionShape()->isConcave();
    btVector3 other_lo, other_hi;
    if (!walks_itself) other->getCollisionShape()->getAabb(other->getWorldTransform(), other_lo, other_hi);
    // Shapes that are close but not touching still make contacts: with a threshold of 0.02, a gap
    // of 0.01 passes the bounds check.
    const btVector3 grow(out->m_closestPointDistanceThreshold, out->m_closestPointDistanceThreshold,
                         out->m_closestPointDistanceThreshold);
    // The result may hold the two objects in the other order than a and b, so its side is found by
    // comparing objects.
    const bool result_body_first = out->getBody0Internal() == body->getCollisionObject();
    for (int i = 0; i < count; ++i) {
        const btCollisionShape* shape = compound.getChildShape(i);
        const btTransform pose = body->getWorldTransform() * compound.getChildTransform(i);
        btCollisionAlgorithm*& algorithm = children_[static_cast<std::size_t>(i)];
        if (!walks_itself) {
            btVector3 lo, hi;
            shape->getAabb(pose, lo, hi);
            if (!TestAabbAgainstAabb2(lo - grow, hi + grow, other_lo, other_hi)) {
                drop(algorithm);  // and the contacts it kept
                continue;
            }
        }
        // Has the child's shape and pose but the body's collision object, so contacts count for
        // the whole body.
        const btCollisionObjectWrapper child(body, shape, body->getCollisionObject(), pose, -1, i);
        if (!algorithm) algorithm = m_dispatcher->findAlgorithm(&child, other, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        if (!algorithm) continue;
        const btCollisionObjectWrapper* kept;
        if (result_body_first) {
            kept = out->getBody0Wrap();
            out->setBody0Wrap(&child);
            out->setShapeIdentifiersA(-1, i);
        } else {
            kept = out->getBody1Wrap();
            out->setBody1Wrap(&child);
            out->setShapeIdentifiersB(-1, i);
        }
        algorithm->processCollision(&child, other, info, out);
        // The child wrapper ends with this round of the loop, so the result must get its old
        // wrapper back.
        if (result_body_first)
            out->setBody0Wrap(kept);
        else
            out->setBody1Wrap(kept);
    }
}

btCollisionAlgorithm* BodyShapeAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                               const btCollisionObjectWrapper* a,
                                                                               const btCollisionObjectWrapper* b) {
    return make<BodyShapeAlgorithm>(ci, a, b);
}

}  // namespace sl
