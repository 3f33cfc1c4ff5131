#pragma once
#include <vector>

#include "platform/physics/pair_algorithm.hpp"

namespace sl {

// Box against a triangle mesh: the mesh's triangles near the box are met one
// by one as box_triangle_contacts sees them, and only the triangles that
// need it go through the dispatcher's box-triangle algorithm (the convex
// test). Spares Bullet's making and dropping an algorithm for each triangle.
class BoxMeshAlgorithm : public ManifoldAlgorithm {
public:
    BoxMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                     const btCollisionObjectWrapper* b, bool swapped);

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* out) override;

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(bool swapped_order) { m_swapped = swapped_order; }
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override;
    };

    // A mesh triangle near the box, in the mesh's frame.
    struct Triangle {
        btVector3 corners[3];
        btVector3 lo, hi;  // its bounds
        int part, index;
    };

private:
    // How far past the box's bounds the kept triangles reach, so a box that
    // moves less than this needs no new walk of the mesh's tree.
    static constexpr btScalar reuse_reach = 2.0f;

    bool swapped_;  // the mesh comes first
    const btCollisionShape* near_shape_ = nullptr;
    btVector3 near_lo_, near_hi_;  // the bounds the kept triangles were found in
    std::vector<Triangle> near_;
};

}  // namespace sl
