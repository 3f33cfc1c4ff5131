/*
 * Builds the meshes of the start gantry and two editing markers from coloured boxes, a triangle
 * and a cylinder. gantry() makes a new mesh at every call, sized by the road and the walls, while
 * arrow() and post() build theirs on the first call and return that same shared mesh afterwards.
 * Each is modelled around its own origin, so placing it is up to the caller.
 */
#include "content/track_markers.hpp"

#include <array>

#include "content/mesh_builder.hpp"

namespace sl {
namespace {
Vec4 rgb(float r, float g, float b) { return Vec4(r, g, b, 1); }
}  // namespace

Mesh TrackMarkers::gantry(float road_width, float wall_height) {
    Mesh mesh;
    mesh.name = "gantry";
    MeshBuilder m(mesh);
    const float x = road_width * 0.5f + 1.6f, top = 7.5f + wall_height;
    for (float side : {-1.0f, 1.0f}) {
        m.box(place({x * side, top * 0.5f, 0}, {}, {1.2f, top, 1.2f}), rgb(0.85f, 0.85f, 0.82f));
        m.box(place({x * side, 0.6f, 0}, {}, {1.8f, 1.2f, 1.8f}), rgb(0.35f, 0.35f, 0.35f));
    }
    m.box(place({0, top - 0.9f, 0}, {}, {x * 2 + 1.2f, 1.8f, 1.0f}), rgb(0.15f, 0.15f, 0.15f));
    // Rounding the count down and stretching the squares makes them fill the span between the
    // pillars' middles exactly: a road 20 wide gives x = 11.6, so 25 squares of 0.928 cover 23.2.
    const int squares = static_cast<int>(x * 2 / 0.9f);
    const float size = x * 2 / static_cast<float>(squares);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < squares; ++i) {
            const Vec4 c = (row + i) % 2 ? rgb(0.08f, 0.08f, 0.08f) : rgb(0.96f, 0.96f, 0.96f);
            const Vec3 at(-x + size * (static_cast<float>(i) + 0.5f), top - 1.35f + 0.9f * static_cast<float>(row), 0);
            // The beam's faces lie at 0.5 from its middle, so the squares reach 0.045 beyond them
            // and are not hidden inside it.
            m.box(place(at + Vec3(0, 0, -0.52f), {}, {size, 0.9f, 0.05f}), c);
            m.box(place(at + Vec3(0, 0, 0.52f), {}, {size, 0.9f, 0.05f}), c);
        }
    return mesh;
}

MeshPtr TrackMarkers::arrow() {
    static const MeshPtr mesh = [] {
        Mesh mesh;
        MeshBuilder m(mesh);
        const Vec4 c = rgb(0.1f, 0.9f, 0.3f);
        m.box(place({0, 0, -0.5f}, {}, {0.6f, 0.1f, 2.0f}), c);
        const std::array<Vec3, 3> head{Vec3(-1.2f, 0.05f, 0.5f), Vec3(0, 0.05f, 2.0f), Vec3(1.2f, 0.05f, 0.5f)};
        m.face(head, c);
        return share_named(std::move(mesh), "arrow");
    }();
    return mesh;
}

MeshPtr TrackMarkers::post() {
    static const MeshPtr mesh = [] {
        Mesh mesh;
        MeshBuilder m(mesh);
        m.cylinder(place({0, -1, 0}), 0.2f, 0.2f, 2.5f, 6, rgb(0.95f, 0.2f, 0.8f));
        return share_named(std::move(mesh), "post");
    }();
    return mesh;
}

}  // namespace sl
