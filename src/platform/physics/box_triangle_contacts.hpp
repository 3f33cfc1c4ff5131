#pragma once
#include "platform/physics/bullet.hpp"

namespace sl {

// True when the box and the triangle lie so far apart along the triangle's
// normal, one of the box's axes or an edge's outward direction in the
// triangle's plane that Bullet's convex test, asked for
// contacts within `max_distance` (margins and breaking threshold included),
// would find none: the cheap test that spares it.
bool box_triangle_apart(const btBoxShape& box, const btTransform& box_pose, const btTriangleShape& triangle,
                        const btTransform& triangle_pose, btScalar max_distance);

// A contact of a box corner with a triangle's plane, in world space: the
// plane's normal towards the box, the corner's foot on the plane and the
// corner's height above it (below zero when it is under the plane).
struct CornerContact {
    btVector3 normal;
    btVector3 on_plane;
    btScalar depth = 0;
};

// The box's corners within `max_distance` of the triangle's plane (on the
// side of the box's centre) whose foot on the plane the triangle spans: the
// contacts of a box resting on the triangle's face. A near corner past an
// edge marked smooth (bit e of `smooth_front`, seen from the side the
// winding faces, or of `smooth_back`) is left to the neighbour across it.
// Gives how many were written to `out` (0 when none is near), or -1 when a
// near corner lies past another edge, where the triangle's edges or corners
// may touch the box and the general test is needed.
int box_corner_contacts(const btBoxShape& box, const btTransform& box_pose, const btTriangleShape& triangle,
                        const btTransform& triangle_pose, btScalar max_distance, unsigned smooth_front,
                        unsigned smooth_back, CornerContact out[8]);

// One box against the triangles of one mesh, each given by its vertices in
// the mesh's frame: none when they lie apart (box_triangle_apart), the
// corner contacts when the box rests on a ground face (box_corner_contacts,
// with the breaking threshold as the distance), else the convex test.
class BoxTriangles {
public:
    BoxTriangles(const btBoxShape& box, const btTransform& box_pose, const btTransform& mesh_pose,
                 btScalar triangle_margin, btScalar threshold);
    // How many corner contacts were written to `out` (0 when none is near or
    // they lie apart), or -1 when the convex test is needed.
    int contacts(const btVector3* vertices, unsigned smooth_front, unsigned smooth_back, CornerContact out[8]) const;

private:
    btVector3 half_;   // the box's half extents, margin included
    btScalar limit_;   // how far apart along an axis the two may still touch
    const btTransform& box_pose_;
    btTransform to_box_;  // mesh frame to the box's
    btScalar threshold_;
};

}  // namespace sl
