#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/collider.hpp"

namespace sl {

// A static triangle mesh (the road): vertices in the object's frame and
// three indices a triangle. It never belongs to a rigid body, and nothing is
// ever inside it. It is a surface to drive on: a body touching it is pushed
// only along the face of the triangle it touches, never along an edge, so
// it slides over the joins between triangles and between meshes.
class MeshCollider : public Collider {
public:
    MeshCollider(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices)
        : Collider(Vec3(0)), vertices_(std::move(vertices)), indices_(std::move(indices)) {}
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    void set_mesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
    bool static_only() const override { return true; }

protected:
    std::unique_ptr<ColliderShape> make_shape(Vec3 scale) const override;
    const char* kind() const override { return "mesh collider"; }

private:
    // False (after a log line) for settings that make no shape.
    bool accept(const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& indices) const;
    std::vector<Vec3> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace sl
