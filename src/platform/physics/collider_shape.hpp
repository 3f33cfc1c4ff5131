#pragma once
#include <memory>
#include <vector>

#include "platform/physics/bullet.hpp"
#include "platform/physics/mesh_edges.hpp"
#include "platform/physics/mesh_ray_grid.hpp"

namespace sl {

// The Bullet shape of one collider and the data it reads from.
struct ColliderShape {
    std::unique_ptr<btCollisionShape> shape;
    // Triangle meshes: the scaled copy of the mesh that the shape points into.
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    // Which of the mesh's edges are smooth (the shape's user pointer).
    std::unique_ptr<MeshEdges> edges;
    // Short rays against the mesh (it reads the shape's tree).
    std::unique_ptr<MeshRayGrid> ray_grid;

    explicit ColliderShape(std::unique_ptr<btCollisionShape> s) : shape(std::move(s)) {}
    ColliderShape() = default;
    ~ColliderShape();
    ColliderShape(const ColliderShape&) = delete;
    ColliderShape& operator=(const ColliderShape&) = delete;
};

}  // namespace sl
