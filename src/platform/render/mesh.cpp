/*
 * Joins triangle meshes, derives smooth normals from their faces and measures their bounding box.
 */
#include "platform/render/mesh.hpp"

#include <limits>

namespace sl {

void Mesh::append(const Mesh& other, const Mat4& m) {
    const std::uint32_t base = static_cast<std::uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling: with x doubled, a
    // normal along (1, 1, 0) turns to (0.5, 1, 0). It needs an invertible `m`.
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    for (Vertex v : other.vertices) {
        v.position = Vec3(m * Vec4(v.position, 1.0f));
        const Vec3 n = nm * v.normal;
        v.normal = glm::length(n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0);
        vertices.push_back(v);
    }
    // Indices count from the start of their own mesh: with 4 vertices already here, the other's
    // index 0 becomes 4.
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

void Mesh::recompute_normals() {
    for (auto& v : vertices) v.normal = Vec3(0);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vertex& a = vertices[indices[i]];
        Vertex& b = vertices[indices[i + 1]];
        Vertex& c = vertices[indices[i + 2]];
        // Clockwise front faces in a left-handed world.
        const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        // The cross product is left unnormalised; its length is twice the triangle's area, so
        // larger triangles weigh more in a shared vertex's normal.
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (auto& v : vertices) v.normal = glm::length(v.normal) > 0 ? glm::normalize(v.normal) : Vec3(0, 1, 0);
}

void Mesh::bounds(Vec3& mn, Vec3& mx) const {
    mn = Vec3(std::numeric_limits<float>::max());
    mx = Vec3(std::numeric_limits<float>::lowest());
    for (const auto& v : vertices) {
        mn = glm::min(mn, v.position);
        mx = glm::max(mx, v.position);
    }
    // Without this an empty mesh would report a minimum above its maximum.
    if (vertices.empty()) mn = mx = Vec3(0);
}

}  // namespace sl
