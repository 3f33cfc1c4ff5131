/*
 * Checks a triangle mesh and builds its Bullet shape along with the ray grid and edge flags that
 * go with it. All of them are made from one scaled copy of the vertices, owned by the
 * ColliderShape.
 */
#include "platform/physics/mesh_collider.hpp"

#include <algorithm>
#include <limits>

#include "platform/core/log.hpp"
#include "platform/physics/collider_shape.hpp"
#include "platform/physics/value_checks.hpp"

namespace sl {

bool MeshCollider::accept(const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& indices) const {
    std::string fault;
    // The first fault found is the one logged. Seven indices fail here, since 7 % 3 is 1.
    if (indices.empty() || indices.size() % 3 != 0)
        fault = "needs three indices a triangle, got " + std::to_string(indices.size());
    else if (vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
             indices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        fault = "is too large";
    else if (std::any_of(indices.begin(), indices.end(), [&](std::uint32_t i) { return i >= vertices.size(); }))
        fault = "has an index past its " + std::to_string(vertices.size()) + " vertices";
    else if (!std::all_of(vertices.begin(), vertices.end(), [](Vec3 v) { return is_finite(v); }))
        fault = "has a vertex that is not finite";
    if (fault.empty()) return true;
    Log::error("physics: " + describe() + " " + fault);
    return false;
}

void MeshCollider::set_mesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
    // Both lists are checked before either is replaced, so a refused mesh leaves the old one
    // whole.
    if (!accept(vertices, indices)) return;
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    changed();
}

std::unique_ptr<ColliderShape> MeshCollider::make_shape(Vec3 scale) const {
    if (!accept(vertices_, indices_)) return nullptr;
    auto out = std::make_unique<ColliderShape>();
    out->vertices.reserve(vertices_.size() * 3);
    for (Vec3 v : vertices_) {
        const Vec3 s = v * scale;
        out->vertices.insert(out->vertices.end(), {s.x, s.y, s.z});
    }
    // Fits in int: accept has held each index below the vertex count, and that count to int's
    // maximum.
    out->indices.assign(indices_.begin(), indices_.end());
    // Bullet keeps pointers into these two arrays instead of copying them, so they must not grow
    // or go away while the shape lives.
    out->mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices_.size() / 3), out->indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertices_.size()), out->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    // The two flags ask for a quantized tree, built at once; MeshRayGrid reads that tree in its
    // constructor and keeps a reference to it.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(out->mesh.get(), true, true);
    out->ray_grid = std::make_unique<MeshRayGrid>(*shape, out->vertices, out->indices);
    out->shape = std::move(shape);
    out->edges = std::make_unique<MeshEdges>(out->vertices, out->indices);
    out->shape->setUserPointer(out->edges.get());
    return out;
}

}  // namespace sl
