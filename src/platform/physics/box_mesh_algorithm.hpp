#pragma once
#include "platform/physics/bullet.hpp"

namespace sl {

// Box against a triangle mesh: the mesh's triangles near the box are met one
// by one as box_triangle_contacts sees them, and only the triangles that
// need it go through the dispatcher's box-triangle algorithm (the convex
// test). Spares Bullet's making and dropping an algorithm for each triangle.
class BoxMeshAlgorithm : public btActivatingCollisionAlgorithm {
public:
    BoxMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                     const btCollisionObjectWrapper* b, bool swapped);
    ~BoxMeshAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* out) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& out) override {
        if (manifold_) out.push_back(manifold_);
    }

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(bool swapped_order) { m_swapped = swapped_order; }
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override;
    };

private:
    btPersistentManifold* manifold_ = nullptr;
    bool swapped_;  // the mesh comes first
};

}  // namespace sl
