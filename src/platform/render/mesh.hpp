#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace sl {

struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};
    Vec4 color{1, 1, 1, 1};  // multiplied with the material colour
};

// Plain triangle mesh data, in the owning object's local space.
struct Mesh {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, clockwise seen from the front

    std::size_t triangle_count() const { return indices.size() / 3; }
    std::uint32_t add_vertex(const Vertex& v) {
        vertices.push_back(v);
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void add_triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // Appends another mesh moved by `m` (static mesh combining uses this).
    void append(const Mesh& other, const Mat4& m);
    // Smooth normals from the triangles (a floor a(0,0,0) b(0,0,1) c(1,0,0) faces up).
    void recompute_normals();
    void bounds(Vec3& min, Vec3& max) const;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace sl
