#pragma once
#include <span>
#include <string>

#include "platform/core/math.hpp"
#include "platform/render/mesh.hpp"

namespace sl {

// A placement for a part: position, Euler angles (degrees) and scale.
Mat4 place(Vec3 position, Vec3 euler = Vec3(0), Vec3 scale = Vec3(1));

// A finished mesh under `name`, to be shared by every renderer that shows it.
MeshPtr share_named(Mesh&& mesh, std::string name);

// An upright mesh stored so that an object turned by `euler` shows it upright
// (for parts whose own axes must point elsewhere: a spin axis, an editor's
// lying model).
Mesh upright_under_turn(const Mesh& upright, Vec3 euler);

// The triangles of `mesh` whose front faces `direction` (edge-on ones too).
// For a caster lit by a sun that never moves: the nearest surface towards
// the sun is all a shadow map keeps, and a closed shape's faces turned away
// from it always lie behind.
Mesh faces_towards(const Mesh& mesh, Vec3 direction);

class MeshCollider;
class Object;

// The mesh's triangles as a static surface collider on `o` (the road, a ramp's deck).
MeshCollider& add_surface_collider(Object& o, const Mesh& mesh);

// Appends flat-shaded low-poly shapes with vertex colours to a mesh.
// Closed shapes face outward whatever the placement (mirrors included).
class MeshBuilder {
public:
    explicit MeshBuilder(Mesh& mesh) : mesh_(mesh) {}

    // For a model seen from far away: cylinders with half their sides (at
    // least 4) and no end that faces the ground, spheres with half their
    // rings and sides (at least 3 and 5), tyres with half their sides (at
    // least 6).
    bool coarse = false;

    // One flat polygon (convex, 3+ corners, clockwise seen from its front).
    void face(std::span<const Vec3> corners, Vec4 color);
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 color);
    // Same, turned to face away from `inside`.
    void face_outward(std::span<const Vec3> corners, Vec3 inside, Vec4 color);

    // Unit box centred on the origin, placed by `m`.
    void box(const Mat4& m, Vec4 color);
    // A frustum on y = 0 .. height: bottom size (x, z), top size (x, z), the
    // top shifted by `top_shift` (x, z).
    void frustum(const Mat4& m, Vec2 bottom, Vec2 top, float height, Vec4 color, Vec2 top_shift = Vec2(0));
    // A wedge: full height at z = +length/2, zero at z = -length/2 (a ramp), on y = 0.
    void wedge(const Mat4& m, float width, float length, float height, Vec4 color);
    // Along local y from 0 to height; radii at bottom and top; caps on both ends.
    void cylinder(const Mat4& m, float r_bottom, float r_top, float height, int segments, Vec4 color);
    // Low-poly sphere of radius 1 placed by `m` (scale it for ellipsoids).
    void sphere(const Mat4& m, int rings, int segments, Vec4 color);
    // A ring (tyre) about local x: outer and inner radius, width along x.
    void tyre(const Mat4& m, float outer, float inner, float width, int segments, Vec4 tread, Vec4 rim);

    Mesh& mesh() { return mesh_; }

private:
    int fewer(int n, int least) const;  // n, or fewer when coarse
    Mesh& mesh_;
};

}  // namespace sl
