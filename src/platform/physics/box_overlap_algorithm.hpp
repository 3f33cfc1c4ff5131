#pragma once
#include "platform/physics/pair_algorithm.hpp"

namespace sl {

// Whether two boxes (half extents and poses) overlap or touch: no axis of
// either box, nor any cross of an axis of one with an axis of the other,
// separates them.
bool boxes_overlap(const btVector3& half_a, const btTransform& a, const btVector3& half_b, const btTransform& b);

// A trigger box against another box: a trigger asks only whether the two
// overlap, so its manifold holds one point (depth 0, at the first box's
// centre) while they do and none otherwise, with no contact clipping.
class BoxOverlapAlgorithm : public ManifoldAlgorithm {
public:
    BoxOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                        const btCollisionObjectWrapper* b)
        : ManifoldAlgorithm(ci, a, b, a->getCollisionObject(), b->getCollisionObject()) {}

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* out) override;

    // Box against box: this algorithm when either side is a trigger (has no
    // contact response), else `solid` (Bullet's box-box algorithm).
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(btCollisionAlgorithmCreateFunc* solid_pairs) : solid(solid_pairs) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override;
        btCollisionAlgorithmCreateFunc* solid;
    };
};

}  // namespace sl
