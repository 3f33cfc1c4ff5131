#pragma once
#include <vector>

#include "platform/physics/pair_algorithm.hpp"

namespace sl {

// A body's compound against one shape that is not a compound: each child
// meets the shape through its own algorithm, as Bullet's compound algorithm
// would have it (same algorithms, same manifolds, same part ids), without
// that algorithm's bounds tree and the refresh of every child's manifold
// that each child algorithm does again itself. A body is nearly always a
// single child collider.
class BodyShapeAlgorithm : public PairAlgorithm {
public:
    BodyShapeAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                       const btCollisionObjectWrapper* b)
        : PairAlgorithm(ci, a, b) {}
    ~BodyShapeAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* out) override;
    void getAllContactManifolds(btManifoldArray& out) override;

    // For either order: the compound is the side that is one.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override;
    };

private:
    void drop(btCollisionAlgorithm*& a);

    std::vector<btCollisionAlgorithm*> children_;  // by child index; null until needed
};

}  // namespace sl
