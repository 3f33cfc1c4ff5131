/*
 * Builds a box, a flat grid and a sphere as shared Mesh objects, computed from a few sizes. Each
 * builder fills the vertex list first and then adds triangles that index into it. The box and the
 * sphere finish with a pass over the indices that turns round triangles wound against the outward
 * direction; the plane relies on the order of its corners alone. A triangle a, b, c counts as
 * facing outwards, or up for the plane, when cross(b - a, c - a) points that way.
 */
#pragma once
// Small procedural meshes for the render tests.
#include <cmath>
#include <memory>

#include "platform/render/mesh.hpp"

namespace sl::test {

// An axis-aligned box centred on the origin, clockwise front faces.
inline std::shared_ptr<Mesh> box_mesh(Vec3 size, Vec4 color = Vec4(1)) {
    auto m = std::make_shared<Mesh>();
    m->name = "box";
    const Vec3 h = size * 0.5f;
    const Vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Faces share no vertices, which makes 24 in all: a corner belongs to three faces and needs a
    // different normal for each.
    for (const Vec3& f : n) {
        // Two axes spanning the face, ordered so the quad is clockwise seen from outside.
        const Vec3 u = std::abs(f.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        const Vec3 v = glm::cross(f, u);
        const std::uint32_t b = std::uint32_t(m->vertices.size());
        for (int i = 0; i < 4; ++i) {
            // For i = 0 to 3, (su, sv) is (-1, -1), (1, -1), (1, 1), (-1, 1): a walk round the
            // quad's edge, so the two triangles below split it along one diagonal.
            const float su = (i == 1 || i == 2) ? 1.0f : -1.0f, sv = (i >= 2) ? 1.0f : -1.0f;
            Vertex vx;
            vx.position = (f + u * su + v * sv) * h;
            vx.normal = f;
            vx.uv = Vec2(su * 0.5f + 0.5f, sv * 0.5f + 0.5f);
            vx.color = color;
            m->vertices.push_back(vx);
        }
        m->add_triangle(b, b + 1, b + 2);
        m->add_triangle(b, b + 2, b + 3);
    }
    // Make every face clockwise from outside whatever the axis order gave.
    for (std::size_t i = 0; i < m->indices.size(); i += 3) {
        const Vertex& a = m->vertices[m->indices[i]];
        const Vertex& b = m->vertices[m->indices[i + 1]];
        const Vertex& c = m->vertices[m->indices[i + 2]];
        if (glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal) < 0)
            std::swap(m->indices[i + 1], m->indices[i + 2]);
    }
    return m;
}

// A flat square on y = 0, `cells` quads a side.
inline std::shared_ptr<Mesh> plane_mesh(float size, int cells, Vec4 color = Vec4(1)) {
    auto m = std::make_shared<Mesh>();
    m->name = "plane";
    // There is one more vertex than quads each way. cells is a divisor and must be at least 1;
    // with size 10 and cells 2, x runs -5, 0, 5.
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            Vertex v;
            v.position = Vec3((float(x) / cells - 0.5f) * size, 0, (float(z) / cells - 0.5f) * size);
            v.uv = Vec2(float(x) / cells, float(z) / cells);
            v.color = color;
            m->vertices.push_back(v);
        }
    const auto at = [cells](int x, int z) { return std::uint32_t(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            m->add_triangle(at(x, z), at(x, z + 1), at(x + 1, z));
            m->add_triangle(at(x + 1, z), at(x, z + 1), at(x + 1, z + 1));
        }
    return m;
}

inline std::shared_ptr<Mesh> sphere_mesh(float radius, int rings, int segments, Vec4 color = Vec4(1)) {
    auto m = std::make_shared<Mesh>();
    m->name = "sphere";
    for (int r = 0; r <= rings; ++r) {
        const float phi = 3.14159265f * float(r) / rings;
        // The last column repeats the first one's positions with u = 1 instead of 0, so the
        // texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float th = 6.2831853f * float(s) / segments;
            Vertex v;
            v.normal = Vec3(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
            v.position = v.normal * radius;
            v.uv = Vec2(float(s) / segments, float(r) / rings);
            v.color = color;
            m->vertices.push_back(v);
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // b is the same segment one ring further down: with 8 segments, r = 1 and s = 2 give a
            // = 11 and b = 20.
            const std::uint32_t a = r * (segments + 1) + s, b = a + segments + 1;
            m->add_triangle(a, a + 1, b);
            m->add_triangle(a + 1, b + 1, b);
        }
    for (std::size_t i = 0; i < m->indices.size(); i += 3) {
        const Vertex& a = m->vertices[m->indices[i]];
        const Vertex& b = m->vertices[m->indices[i + 1]];
        const Vertex& c = m->vertices[m->indices[i + 2]];
        // The sphere is centred on the origin, so the sum of the corners points outwards. Where
        // corners coincide at a pole the product is 0 and the triangle is left alone.
        if (glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.position + b.position + c.position) < 0)
            std::swap(m->indices[i + 1], m->indices[i + 2]);
    }
    return m;
}

}  // namespace sl::test
