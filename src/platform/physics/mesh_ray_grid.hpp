#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/bullet.hpp"
#include "platform/physics/square_lists.hpp"

namespace sl {

// Short rays against a triangle mesh without walking its tree. The mesh's
// leaves (Bullet's quantized boxes, in the order its tree walk meets them)
// are filed in a grid seen from above, in the tree's own quantized units,
// in the squares their triangles reach. A ray takes the leaves of the
// squares its quantized bounds reach (one ray at a time) and gives
// each the test Bullet's walk gives a leaf. A parent's box holds its
// children's and that test never passes a box whose parent it fails, so the
// leaves that pass are the ones Bullet's walk reaches; their triangles then
// go through Bullet's own triangle test in the walk's order: the same hit,
// fraction and normal as Bullet's ray test of the mesh, to the bit.
class MeshRayGrid {
public:
    // The shape's tree must be built and quantized; `xyz` and `indices` are
    // the arrays the shape reads (three floats a vertex, three indices a
    // triangle, one part).
    MeshRayGrid(btBvhTriangleMeshShape& shape, const std::vector<btScalar>& xyz, const std::vector<int>& indices);

    enum class Result { missed, hit, too_long };

    // The ray from `from` to `to` (world) against the mesh placed at `pose`:
    // a hit nearer than `fraction` sets it and the world normal. A ray whose
    // bounds reach many squares is `too_long` (left to Bullet's walk).
    Result cast(const btTransform& pose, const btVector3& from, const btVector3& to, btScalar& fraction,
                btVector3& normal) const;

    // Squares a ray may reach before it is left to the tree walk.
    static constexpr int max_squares = 48;

private:
    struct Leaf {
        unsigned short low[3];
        unsigned short high[3];
        int triangle;
        btVector3 bounds[2];  // the quantized box in the mesh's units
        btVector3 corners[3];
    };

    const btQuantizedBvh& tree_;
    std::vector<Leaf> leaves_;  // in walk order
    int shift_x_ = 0, shift_z_ = 0;
    int x0_ = 0, z0_ = 0, columns_ = 0, rows_ = 0;
    SquareLists squares_;  // leaf numbers, rising within a square
};

}  // namespace sl
