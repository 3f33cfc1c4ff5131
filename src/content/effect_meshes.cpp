/*
 * Builds small meshes in code and hands out shared pointers to them. The sized shapes go through
 * cached(), each with a static map of its own, so equal arguments give the same mesh; the missile
 * has no arguments and is a single static. Flat glows are put together from textured_quad, solid
 * shapes from MeshBuilder. Since the meshes are shared, a change to one would show on every object
 * that uses it.
 */
#include "content/effect_meshes.hpp"

#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "content/mesh_builder.hpp"

namespace sl {
namespace {
constexpr float tau = 6.2831853f;

Vec4 rgb(float r, float g, float b) { return Vec4(r, g, b, 1); }

// Built once per key.
template <class Key, class Build>
MeshPtr cached(std::map<Key, MeshPtr>& cache, const Key& key, Build build) {
    // operator[] inserts a null pointer for a new key, and the null is what triggers the build. If
    // build throws, the slot stays null and the next call tries again.
    MeshPtr& slot = cache[key];
    if (!slot) slot = build();
    return slot;
}

// A square from corners a (uv 0,0), b (1,0), c (1,1), d (0,1), both sides.
void textured_quad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    // The normal follows the order of the corners: a to b crossed with a to d. A square listed the
    // other way round would face the opposite way.
    const Vec3 n = glm::normalize(glm::cross(b - a, d - a));
    const Vec3 p[4] = {a, b, c, d};
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Taken before the vertices are added, so several squares can go into one mesh. The second
    // square of a star starts at index 4.
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    for (int k = 0; k < 4; ++k) m.add_vertex(Vertex{p[k], n, uv[k], Vec4(1)});
    // One pair of triangles with one normal is all that is added; the view from behind comes from
    // the material, where EffectParts::glow_material sets double_sided.
    m.add_triangle(first, first + 1, first + 2);
    m.add_triangle(first, first + 2, first + 3);
}
}  // namespace

MeshPtr EffectMeshes::glow_star(float r) {
    // Keys are compared as exact floats and entries are never dropped, so callers should use a few
    // fixed sizes rather than a radius that changes every frame.
    static std::map<float, MeshPtr> cache;
    return cached(cache, r, [r] {
        Mesh m;
        textured_quad(m, {-r, -r, 0}, {r, -r, 0}, {r, r, 0}, {-r, r, 0});
        textured_quad(m, {0, -r, -r}, {0, -r, r}, {0, r, r}, {0, r, -r});
        textured_quad(m, {-r, 0, -r}, {r, 0, -r}, {r, 0, r}, {-r, 0, r});
        return share_named(std::move(m), "glow_star");
    });
}

MeshPtr EffectMeshes::glow_quad(float r) {
    static std::map<float, MeshPtr> cache;
    return cached(cache, r, [r] {
        Mesh m;
        textured_quad(m, {-r, -r, 0}, {r, -r, 0}, {r, r, 0}, {-r, r, 0});
        return share_named(std::move(m), "glow_quad");
    });
}

MeshPtr EffectMeshes::ball(float r, Vec4 color) {
    static std::map<std::pair<float, std::array<float, 4>>, MeshPtr> cache;
    // The colour is part of the key because it is baked into the vertices. It is copied to a
    // std::array, which has the ordering that std::map needs.
    const std::pair<float, std::array<float, 4>> key{r, {color.r, color.g, color.b, color.a}};
    return cached(cache, key, [r, color] {
        Mesh m;
        MeshBuilder(m).sphere(place(Vec3(0), Vec3(0), Vec3(r)), 6, 10, color);
        return share_named(std::move(m), "effect_ball");
    });
}

MeshPtr EffectMeshes::streak(float length, float width) {
    static std::map<std::pair<float, float>, MeshPtr> cache;
    return cached(cache, std::make_pair(length, width), [length, width] {
        Mesh m;
        const float w = width * 0.5f;
        // The strips run on past the origin by half their width: length 4 and width 0.2 cover z
        // from -4 to 0.1.
        textured_quad(m, {-w, 0, -length}, {w, 0, -length}, {w, 0, w}, {-w, 0, w});
        textured_quad(m, {0, -w, -length}, {0, w, -length}, {0, w, w}, {0, -w, w});
        return share_named(std::move(m), "streak");
    });
}

MeshPtr EffectMeshes::beam(float r, float length) {
    static std::map<std::pair<float, float>, MeshPtr> cache;
    return cached(cache, std::make_pair(r, length), [r, length] {
        Mesh m;
        constexpr int sides = 8;
        // Nine columns for eight sides: the last one lies on the first but has u = 1 instead of 0.
        // Sharing the first column would squeeze the whole texture backwards into the last side.
        for (int k = 0; k <= sides; ++k) {
            const float a = tau * static_cast<float>(k) / sides;
            const Vec3 n(std::cos(a), std::sin(a), 0);
            const float u = static_cast<float>(k) / sides;
            m.add_vertex(Vertex{n * r + Vec3(0, 0, r), n, Vec2(u, 0), Vec4(1)});
            // The far ring narrows to 60 % of the radius and its alpha drops to 0.3, so the beam
            // tapers and fades. v grows by 1 for every 2 units of length.
            m.add_vertex(Vertex{n * r * 0.6f + Vec3(0, 0, -length), n, Vec2(u, length / 2), Vec4(1, 1, 1, 0.3f)});
        }
        for (std::uint32_t k = 0; k < sides; ++k) {
            // Even indices are the near ring and odd ones the far ring, in the order the loop
            // above added them. The last side, k = 7, uses 14, 15, 17 and 16, which exist thanks
            // to the extra column.
            const std::uint32_t a = 2 * k, b = 2 * k + 1, c = 2 * k + 3, d = 2 * k + 2;
            m.add_triangle(a, b, c);
            m.add_triangle(a, c, d);
        }
        return share_named(std::move(m), "beam");
    });
}

MeshPtr EffectMeshes::missile() {
    static const MeshPtr mesh = [] {
        Mesh m;
        MeshBuilder b(m);
        const Vec4 body = rgb(0.78f, 0.8f, 0.82f), nose = rgb(0.85f, 0.12f, 0.08f), fin = rgb(0.25f, 0.26f, 0.3f);
        b.cylinder(place({0, 0, 0}, {90, 0, 0}), 0.13f, 0.13f, 1.0f, 8, body);
        // Starts at z = 1.0, where the body of length 1.0 ends, and has the body's radius there,
        // so no step shows.
        b.cylinder(place({0, 0, 1.0f}, {90, 0, 0}), 0.13f, 0.0f, 0.35f, 8, nose);
        b.cylinder(place({0, 0, -0.05f}, {90, 0, 0}), 0.08f, 0.13f, 0.06f, 8, fin);
        for (int k = 0; k < 4; ++k)
            b.box(place({0, 0, 0.15f}, {0, 0, 45.0f + 90.0f * static_cast<float>(k)}, {0.5f, 0.03f, 0.28f}), fin);
        return share_named(std::move(m), "missile");
    }();
    return mesh;
}

MeshPtr EffectMeshes::fire_cluster(float r) {
    static std::map<float, MeshPtr> cache;
    return cached(cache, r, [r] {
        Mesh m;
        MeshBuilder b(m);
        struct Lump {
            Vec3 at;
            float size;
            Vec4 color;
        };
        const Lump lumps[] = {
            {{0, 0, 0}, 0.75f, Vec4(1, 0.85f, 0.45f, 1)},      {{0.45f, 0.2f, 0.1f}, 0.55f, Vec4(1, 0.5f, 0.12f, 1)},
            {{-0.4f, 0.1f, 0.3f}, 0.6f, Vec4(1, 0.42f, 0.08f, 1)}, {{0.1f, -0.3f, -0.45f}, 0.5f, Vec4(0.9f, 0.3f, 0.05f, 1)},
            {{-0.2f, 0.45f, -0.2f}, 0.45f, Vec4(1, 0.6f, 0.2f, 1)}, {{0.3f, -0.1f, 0.5f}, 0.4f, Vec4(0.8f, 0.22f, 0.04f, 1)},
        };
        // Offsets and sizes are both multiplied by r, so the clump keeps its shape at every
        // radius. The alpha of 0.55 is baked into the vertex colours.
        for (const Lump& l : lumps) b.sphere(place(l.at * r, Vec3(0), Vec3(l.size * r)), 5, 8, l.color * Vec4(1, 1, 1, 0.55f));
        return share_named(std::move(m), "fire_cluster");
    });
}

MeshPtr EffectMeshes::shard(int variant) {
    static std::map<int, MeshPtr> cache;
    return cached(cache, variant, [variant] {
        Mesh m;
        MeshBuilder b(m);
        const Vec4 soot = rgb(0.1f, 0.09f, 0.08f), rust = rgb(0.32f, 0.17f, 0.09f), ember = rgb(0.9f, 0.35f, 0.08f);
        // The variant only changes angles, never sizes: the first box is pitched 0, 10 or 20
        // degrees and yawed 25, 45 or 65 for variants 0, 1 and 2.
        const float k = static_cast<float>(variant);
        b.box(place({0, 0, 0}, {10 * k, 25 + 20 * k, 5}, {0.7f, 0.12f, 0.5f}), soot);
        b.box(place({0.15f, 0.1f, 0.05f}, {35, 10 * k, 20}, {0.35f, 0.3f, 0.1f}), rust);
        b.wedge(place({-0.2f, 0.05f, -0.1f}, {0, 60 * k, 0}), 0.3f, 0.4f, 0.25f, soot);
        b.box(place({0.05f, -0.07f, 0.02f}, {0, 15, 0}, {0.4f, 0.02f, 0.3f}), ember);
        return share_named(std::move(m), "burnt_shard");
    });
}

}  // namespace sl
