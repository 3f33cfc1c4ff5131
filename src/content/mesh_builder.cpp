/*
 * Builds simple solids out of flat polygons and offers a few operations on finished meshes. A
 * shape works out its corners in local space, moves them through its matrix and hands each side to
 * `face_outward`, which settles the winding and passes it to `face`, where vertices and triangles
 * are appended. The winding is judged after the placement, so a mirroring matrix needs no special
 * case. The free functions turn, filter, share or convert a mesh without using the builder.
 */
#include "content/mesh_builder.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/physics/mesh_collider.hpp"

namespace sl {
namespace {
constexpr float kTau = 6.28318530718f;

Vec3 apply(const Mat4& m, Vec3 p) { return Vec3(m * Vec4(p, 1.0f)); }

// Takes the first triangle of the fan around corner 0 that has a real area, so repeated or
// collinear leading corners do not lead to normalising a zero vector. Corners (0,0,0), (0,0,1),
// (1,0,0) give (0,1,0). A polygon with no area at all falls back to straight up.
Vec3 face_normal(std::span<const Vec3> c) {
    for (std::size_t i = 1; i + 1 < c.size(); ++i) {
        const Vec3 n = glm::cross(c[i] - c[0], c[i + 1] - c[0]);
        if (glm::dot(n, n) > 1e-12f) return glm::normalize(n);
    }
    return Vec3(0, 1, 0);
}

// The plain mean of the corners, enough to tell which side of a point a face lies on. Needs at
// least one corner, as the sum is divided by their number.
Vec3 centroid(std::span<const Vec3> c) {
    Vec3 sum(0);
    for (const Vec3& p : c) sum += p;
    return sum / static_cast<float>(c.size());
}
}  // namespace

// Bakes the inverse rotation into the stored mesh, so the object's own turn cancels it. A part
// meant for an object turned 90 degrees about y is stored turned by -90.
Mesh upright_under_turn(const Mesh& upright, Vec3 euler) {
    Mesh out;
    out.name = upright.name;
    out.append(upright, glm::inverse(glm::mat4_cast(rot::euler(euler))));
    return out;
}

Mesh faces_towards(const Mesh& mesh, Vec3 direction) {
    Mesh out;
    out.name = mesh.name;
    // Old vertex index to new one; UINT32_MAX marks a vertex not copied yet. A vertex is copied
    // when the first kept triangle uses it, so shared vertices stay shared and those used by
    // dropped triangles alone are left behind.
    std::vector<std::uint32_t> moved(mesh.vertices.size(), UINT32_MAX);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[t]].position, b = mesh.vertices[mesh.indices[t + 1]].position,
                   c = mesh.vertices[mesh.indices[t + 2]].position;
        // The cross product is left unnormalised because its sign alone decides.
        if (glm::dot(glm::cross(b - a, c - a), direction) < 0) continue;
        std::uint32_t k[3];
        for (int i = 0; i < 3; ++i) {
            std::uint32_t& m = moved[mesh.indices[t + static_cast<std::size_t>(i)]];
            if (m == UINT32_MAX) m = out.add_vertex(mesh.vertices[mesh.indices[t + static_cast<std::size_t>(i)]]);
            k[i] = m;
        }
        out.add_triangle(k[0], k[1], k[2]);
    }
    return out;
}

MeshPtr share_named(Mesh&& mesh, std::string name) {
    mesh.name = std::move(name);
    return std::make_shared<const Mesh>(std::move(mesh));
}

MeshCollider& add_surface_collider(Object& o, const Mesh& mesh) {
    std::vector<Vec3> points;
    points.reserve(mesh.vertices.size());
    // Keeps the mesh's vertex order, so its indices fit the points unchanged.
    for (const Vertex& v : mesh.vertices) points.push_back(v.position);
    return o.add<MeshCollider>(std::move(points), mesh.indices);
}

// Applied to a point from right to left: scale, then turn, then move. With position (5,0,0), no
// turn and scale 2, the point (1,0,0) lands at x = 7, not 12.
Mat4 place(Vec3 position, Vec3 euler, Vec3 scale) {
    Mat4 m = glm::translate(Mat4(1.0f), position);
    m = m * glm::mat4_cast(rot::euler(euler));
    return glm::scale(m, scale);
}

// Every face gets vertices of its own, even where it meets another, because a shared vertex could
// hold just one normal and the edge would lose its flat shading. Fewer than three corners add
// nothing.
void MeshBuilder::face(std::span<const Vec3> corners, Vec4 color) {
    if (corners.size() < 3) return;
    const Vec3 n = face_normal(corners);
    const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (const Vec3& p : corners) mesh_.vertices.push_back(Vertex{p, n, Vec2(p.x, p.z), color});
    // A fan from the first corner: four corners give (0,1,2) and (0,2,3). This covers the polygon
    // correctly only if it is convex.
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) mesh_.add_triangle(base, base + i, base + i + 1);
}

void MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 color) {
    const std::array<Vec3, 4> q{a, b, c, d};
    face(q, color);
}

// Compares the normal with the direction from `inside` to the middle of the face; if they
// disagree, the corners are walked backwards, which flips the normal and the winding together.
// `inside` must be in the same space as the corners, that is, already placed.
void MeshBuilder::face_outward(std::span<const Vec3> corners, Vec3 inside, Vec4 color) {
    if (glm::dot(face_normal(corners), centroid(corners) - inside) >= 0) return face(corners, color);
    std::vector<Vec3> reversed(corners.rbegin(), corners.rend());
    face(reversed, color);
}

// A frustum stands on y = 0, so it is lowered by half its unit height to centre the box.
void MeshBuilder::box(const Mat4& m, Vec4 color) { frustum(m * place(Vec3(0, -0.5f, 0)), Vec2(1), Vec2(1), 1, color); }

void MeshBuilder::frustum(const Mat4& m, Vec2 bottom, Vec2 top, float height, Vec4 color, Vec2 top_shift) {
    const Vec2 b = bottom * 0.5f, t = top * 0.5f;
    // Corners 0 to 3 are the bottom and 4 to 7 the top, with corner i + 4 above corner i.
    const std::array<Vec3, 8> c{
        apply(m, {-b.x, 0, -b.y}), apply(m, {-b.x, 0, b.y}), apply(m, {b.x, 0, b.y}), apply(m, {b.x, 0, -b.y}),
        apply(m, {top_shift.x - t.x, height, top_shift.y - t.y}), apply(m, {top_shift.x - t.x, height, top_shift.y + t.y}),
        apply(m, {top_shift.x + t.x, height, top_shift.y + t.y}), apply(m, {top_shift.x + t.x, height, top_shift.y - t.y}),
    };
    // Half the top's shift keeps this point midway between both ends even when the frustum leans
    // far over.
    const Vec3 inside = apply(m, {top_shift.x * 0.5f, height * 0.5f, top_shift.y * 0.5f});
    // Bottom, top, then the four sides. A row must go round the edge of its face, but in either
    // direction, since `face_outward` turns it.
    const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& f : faces) {
        const std::array<Vec3, 4> q{c[f[0]], c[f[1]], c[f[2]], c[f[3]]};
        face_outward(q, inside, color);
    }
}

void MeshBuilder::wedge(const Mat4& m, float width, float length, float height, Vec4 color) {
    const float w = width * 0.5f, l = length * 0.5f;
    const Vec3 a = apply(m, {-w, 0, -l}), b = apply(m, {w, 0, -l});
    const Vec3 c = apply(m, {-w, 0, l}), d = apply(m, {w, 0, l});
    const Vec3 e = apply(m, {-w, height, l}), f = apply(m, {w, height, l});
    // Lies well within the solid: at z = 0.3 l the slope is 0.65 of the height up, above the 0.3
    // used here.
    const Vec3 inside = apply(m, {0, height * 0.3f, l * 0.3f});
    const std::array<Vec3, 4> slope{a, b, f, e}, floor{a, b, d, c}, back{c, d, f, e};
    const std::array<Vec3, 3> left{a, c, e}, right{b, d, f};
    face_outward(slope, inside, color);
    face_outward(floor, inside, color);
    face_outward(back, inside, color);
    face_outward(left, inside, color);
    face_outward(right, inside, color);
}

// Halves a count without going below `least` or above `n` itself. With least 4, 12 becomes 6, 6
// becomes 4 and 3 stays 3.
int MeshBuilder::fewer(int n, int least) const { return coarse ? std::min(n, std::max(least, n / 2)) : n; }

void MeshBuilder::cylinder(const Mat4& m, float r_bottom, float r_top, float height, int segments, Vec4 color) {
    segments = fewer(segments, 4);
    std::vector<Vec3> bottom, top;
    for (int i = 0; i < segments; ++i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
        bottom.push_back(apply(m, {std::cos(a) * r_bottom, 0, std::sin(a) * r_bottom}));
        top.push_back(apply(m, {std::cos(a) * r_top, height, std::sin(a) * r_top}));
    }
    const Vec3 inside = apply(m, {0, height * 0.5f, 0});
    for (int i = 0; i < segments; ++i) {
        const int j = (i + 1) % segments;
        // With no top radius all top points coincide, so each side is a triangle to the tip. A
        // zero bottom radius still goes through the quads, where `face_normal` skips the empty
        // first triangle.
        if (r_top > 0) {
            const std::array<Vec3, 4> q{bottom[i], bottom[j], top[j], top[i]};
            face_outward(q, inside, color);
        } else {
            const std::array<Vec3, 3> t{bottom[i], bottom[j], top[0]};
            face_outward(t, inside, color);
        }
    }
    // Seen from above, an end facing the ground never shows.
    const Vec3 up = apply(m, {0, height, 0}) - apply(m, Vec3(0));
    // How far the placed axis points up: 1 upright, 0 lying, -1 upside down. A cylinder of no
    // height counts as lying, which keeps both ends.
    const float rise = glm::length(up) > 0 ? glm::normalize(up).y : 0.0f;
    // `facing` is -1 for the bottom and 1 for the top. An upright coarse cylinder loses its bottom
    // (-1), one upside down loses its top, and a lying one keeps both (0). The limit drops an end
    // that faces within 60 degrees of straight down.
    auto shows = [&](float facing) { return !coarse || facing * rise > -0.5f; };
    if (r_bottom > 0 && shows(-1)) face_outward(bottom, inside, color);
    if (r_top > 0 && shows(1)) face_outward(top, inside, color);
}

void MeshBuilder::sphere(const Mat4& m, int rings, int segments, Vec4 color) {
    rings = fewer(rings, 3);  // fewer would show as a diamond
    segments = fewer(segments, 5);
    auto point = [&](int ring, int seg) {
        // Rings run from pole to pole: with 4 rings the latitudes are -90, -45, 0, 45 and 90
        // degrees.
        const float lat = kTau * 0.5f * static_cast<float>(ring) / static_cast<float>(rings) - kTau * 0.25f;
        const float lon = kTau * static_cast<float>(seg) / static_cast<float>(segments);
        return apply(m, {std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)});
    };
    const Vec3 inside = apply(m, Vec3(0));
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const Vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
            // In the first ring `a` and `b` both fall on the lower pole, and in the last `c` and
            // `d` on the upper one, so a triangle is enough there.
            if (r == 0) {
                const std::array<Vec3, 3> t{a, c, d};
                face_outward(t, inside, color);
            } else if (r == rings - 1) {
                const std::array<Vec3, 3> t{a, b, c};
                face_outward(t, inside, color);
            } else {
                const std::array<Vec3, 4> q{a, b, c, d};
                face_outward(q, inside, color);
            }
        }
}

void MeshBuilder::tyre(const Mat4& m, float outer, float inner, float width, int segments, Vec4 tread, Vec4 rim) {
    segments = fewer(segments, 6);  // a hexagon still reads as a ring from far away
    const float w = width * 0.5f;
    auto at = [&](float x, float r, int i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
        return apply(m, {x, std::cos(a) * r, std::sin(a) * r});
    };
    for (int i = 0; i < segments; ++i) {
        const float mid = kTau * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
        const float rm = (outer + inner) * 0.5f;
        // Each segment has its own inner point, in the middle of its solid part. The ring's centre
        // would not do: it lies in the hole, and the inner wall would be turned away from the axis
        // instead of towards it.
        const Vec3 inside = apply(m, {0, std::cos(mid) * rm, std::sin(mid) * rm});
        const std::array<Vec3, 4> out{at(-w, outer, i), at(w, outer, i), at(w, outer, i + 1), at(-w, outer, i + 1)};
        const std::array<Vec3, 4> in{at(-w, inner, i), at(w, inner, i), at(w, inner, i + 1), at(-w, inner, i + 1)};
        const std::array<Vec3, 4> left{at(-w, inner, i), at(-w, outer, i), at(-w, outer, i + 1), at(-w, inner, i + 1)};
        const std::array<Vec3, 4> right{at(w, inner, i), at(w, outer, i), at(w, outer, i + 1), at(w, inner, i + 1)};
        face_outward(out, inside, tread);
        face_outward(in, inside, tread);
        face_outward(left, inside, rim);
        face_outward(right, inside, rim);
    }
}

}  // namespace sl
