#pragma once
#include "platform/physics/bullet.hpp"

namespace sl {

// True when the box and the triangle lie so far apart along the triangle's
// normal or one of the box's axes that Bullet's convex test, asked for
// contacts within `max_distance` (margins and breaking threshold included),
// would find none: the cheap test that spares it.
bool box_triangle_apart(const btBoxShape& box, const btTransform& box_pose, const btTriangleShape& triangle,
                        const btTransform& triangle_pose, btScalar max_distance);

// Box against a mesh triangle: Bullet's convex test behind box_triangle_apart.
// The contacts are the ones the convex test alone makes.
class BoxTriangleAlgorithm : public btConvexConvexAlgorithm {
public:
    using btConvexConvexAlgorithm::btConvexConvexAlgorithm;

    void processCollision(const btCollisionObjectWrapper* box, const btCollisionObjectWrapper* triangle,
                          const btDispatcherInfo& info, btManifoldResult* out) override;

    struct CreateFunc : btConvexConvexAlgorithm::CreateFunc {
        using btConvexConvexAlgorithm::CreateFunc::CreateFunc;
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* box,
                                                       const btCollisionObjectWrapper* triangle) override;
    };
};

}  // namespace sl
