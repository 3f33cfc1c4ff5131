/*
 * Models the car parts in code from boxes, frustums, cylinders, spheres and tyres. Hull has a
 * method per body shape that adds pieces to a mesh in car space, coloured from a palette that is
 * either the style's own or burnt. Turrets, wheels, lamp glows and shock shells are built in the
 * same way. Finished meshes are kept in static caches and shared, so a repeated request returns
 * the same mesh. The position functions tie the models to the objects CarBuilder hangs on them:
 * lamps, exhausts and muzzles.
 */
#include "content/car_meshes.hpp"

#include <map>
#include <utility>
#include <memory>
#include <tuple>

#include "content/mesh_builder.hpp"

namespace sl {
namespace {
Vec4 rgb(float r, float g, float b) { return Vec4(r, g, b, 1); }
// Scales the colour and leaves alpha alone, so a darkened paint stays opaque.
Vec4 shade(Vec4 c, float k) { return Vec4(Vec3(c) * k, c.a); }

const Vec4 kGlass = rgb(0.1f, 0.13f, 0.17f);
const Vec4 kMetal = rgb(0.42f, 0.43f, 0.45f);
const Vec4 kRubber = rgb(0.07f, 0.07f, 0.08f);
const Vec4 kLens = rgb(0.98f, 0.95f, 0.75f);
const Vec4 kTail = rgb(0.8f, 0.05f, 0.05f);

// Colours of one body: its paint, or the soot of a burnt-out wreck.
struct Palette {
    Vec4 paint, trim, accent, glass, metal;
};

// A wreck keeps a hint of its old paint. An orange of (0.85, 0.42, 0.1) is darkened to (0.255,
// 0.126, 0.03) and then mixed with 40% rust, which gives about (0.27, 0.14, 0.05). Trim and glass
// both turn to soot.
Palette palette_of(const CarBodyStyle& s, bool burnt) {
    if (!burnt) return {s.paint, s.trim, s.accent, kGlass, kMetal};
    const Vec4 soot = rgb(0.09f, 0.08f, 0.07f);
    const Vec4 rust = rgb(0.3f, 0.16f, 0.09f);
    // k is the share of b: 0 gives a, 1 gives b. Alpha is set to 1 whatever the inputs hold.
    auto mix = [](Vec4 a, Vec4 b, float k) { return Vec4(Vec3(a) * (1 - k) + Vec3(b) * k, 1); };
    return {mix(shade(s.paint, 0.3f), rust, 0.4f), soot, mix(shade(s.accent, 0.25f), rust, 0.3f), soot,
            rgb(0.2f, 0.17f, 0.15f)};
}

class Hull {
public:
    Hull(MeshBuilder& m, const CarBodyStyle& s, const Palette& p) : m_(m), s_(s), p_(p) {}

    // A box is placed by its centre, and its size goes in as the scale of the transform.
    void box(Vec3 at, Vec3 size, Vec4 c, Vec3 euler = Vec3(0)) { m_.box(place(at, euler, size), c); }
    // Unlike a box, a frustum is placed by its bottom face and rises by h. bottom and top are
    // width and length; shift moves the top face, so a negative second value leans it backwards.
    void frustum(Vec3 at, Vec2 bottom, Vec2 top, float h, Vec4 c, Vec2 shift = Vec2(0)) {
        m_.frustum(place(at), bottom, top, h, c, shift);
    }

    // Uses the same point as the glow objects in CarBuilder::add_body, so the glow sits on the
    // lens. The tail lights reuse its x and height at the other end of the car.
    void lights() {
        const Vec3 lamp = CarMeshes::lamp_position(s_);
        for (float side : {-1.0f, 1.0f}) {
            box(Vec3(lamp.x * side, lamp.y, lamp.z), Vec3(0.36f, 0.2f, 0.06f), kLens);
            box(Vec3(lamp.x * side, lamp.y, -s_.length * 0.5f + 0.02f), Vec3(0.34f, 0.14f, 0.06f), kTail);
        }
    }

    // Measured from the wheel centres at y = 0, not from the road: wheel_radius is the top of the
    // tyre and height the gap above it. For the player's buggy that gives 0.5 + 0.05 = 0.55.
    void fenders(float height, float thick = 0.12f) {
        for (float side : {-1.0f, 1.0f})
            for (float z : {s_.front_axle, s_.rear_axle})
                box(Vec3(s_.track * side, s_.wheel_radius + height, z), Vec3(s_.wheel_width + 0.2f, thick, s_.wheel_radius * 2.4f),
                    p_.trim);
    }

    void buggy() {
        const float g = s_.ground();
        frustum({0, g + 0.3f, -0.1f}, {1.5f, 3.3f}, {1.75f, 3.5f}, 0.55f, p_.paint);
        frustum({0, g + 0.45f, 1.75f}, {1.4f, 0.7f}, {1.1f, 0.4f}, 0.4f, p_.paint, {0, -0.1f});
        box({0, g + 1.15f, -1.25f}, {1.1f, 0.5f, 0.9f}, p_.metal);
        box({0, g + 1.0f, 0.15f}, {1.1f, 0.3f, 0.9f}, p_.trim);
        for (float side : {-1.0f, 1.0f}) {
            box({0.45f * side, g + 1.45f, -1.45f}, {0.12f, 0.6f, 0.12f}, p_.metal, {-15, 0, 0});
            box({0.88f * side, g + 0.62f, -0.1f}, {0.06f, 0.3f, 2.6f}, p_.accent);
            // Cage posts. Their centre at 1.45 and length of 0.95 take them from 0.975 to 1.925
            // above the road, where they meet the roof bars at 1.92.
            for (float z : {0.75f, -0.55f}) box({0.7f * side, g + 1.45f, z}, {0.09f, 0.95f, 0.09f}, p_.trim);
            box({0.7f * side, g + 1.92f, 0.1f}, {0.09f, 0.09f, 1.4f}, p_.trim);
            box({0.7f * side, g + 1.5f, 0.95f}, {0.09f, 0.09f, 0.7f}, p_.trim, {-40, 0, 0});
        }
        for (float z : {0.75f, -0.55f}) box({0, g + 1.92f, z}, {1.5f, 0.09f, 0.09f}, p_.trim);
        box({0, g + 0.55f, 2.05f}, {1.8f, 0.12f, 0.12f}, p_.metal);
        for (float side : {-1.0f, 1.0f}) box({0.6f * side, g + 0.5f, 2.0f}, {0.1f, 0.5f, 0.1f}, p_.metal);
        // A spare wheel on the tail. The quarter turn about y points its axle backwards, so it
        // lies flat against the car.
        m_.tyre(place({0, g + 0.95f, -1.9f}, {0, 90, 0}), 0.42f, 0.22f, 0.3f, 10, kRubber, p_.metal);
        fenders(0.05f);
        lights();
    }

    // Pieces are stacked by their heights: the glass starts at 0.82 and is 0.55 high, so it ends
    // at 1.37, just inside the roof panel that begins at 1.36. Changing one height means moving
    // what stands on it.
    void muscle() {
        const float g = s_.ground();
        box({0, g + 0.55f, 0}, {2.0f, 0.55f, 4.6f}, p_.paint);
        frustum({0, g + 0.82f, 1.35f}, {1.95f, 1.9f}, {1.8f, 1.75f}, 0.14f, p_.paint);
        frustum({0, g + 0.82f, -0.55f}, {1.8f, 2.1f}, {1.45f, 1.15f}, 0.55f, kGlass, {0, -0.2f});
        box({0, g + 1.4f, -0.72f}, {1.45f, 0.08f, 1.12f}, p_.paint);
        // The stripes stand just proud of the paint, here from 0.96 to 0.98 on a bonnet that ends
        // at 0.96. Lying fully inside it they would be hidden.
        box({0, g + 0.97f, 1.35f}, {0.4f, 0.02f, 1.75f}, p_.accent);
        box({0, g + 1.44f, -0.72f}, {0.4f, 0.02f, 1.1f}, p_.accent);
        box({0, g + 0.35f, 2.33f}, {2.0f, 0.3f, 0.12f}, p_.trim);
        box({0, g + 0.35f, -2.33f}, {2.0f, 0.3f, 0.12f}, p_.trim);
        box({0, g + 0.6f, 2.31f}, {1.2f, 0.2f, 0.06f}, p_.metal);
        for (float side : {-1.0f, 1.0f}) {
            box({1.01f * side, g + 0.6f, 0.0f}, {0.06f, 0.35f, 1.8f}, p_.trim);
            // A cylinder grows along its own y from the given point; the 90 degree turn about x
            // lays it forward, so this side pipe runs from z = -0.6 to 1.0.
            m_.cylinder(place({1.05f * side, g + 0.3f, -0.6f}, {90, 0, 0}), 0.08f, 0.08f, 1.6f, 6, p_.metal);
            box({0.85f * side, g + 1.2f, -2.1f}, {0.08f, 0.45f, 0.08f}, p_.trim);
        }
        box({0, g + 1.45f, -2.1f}, {2.0f, 0.06f, 0.45f}, p_.trim);
        fenders(0.05f, 0.08f);
        lights();
    }

    void wedge() {
        const float g = s_.ground();
        // The wedge comes from a shorter top shifted back. The front edge goes from z = 2.225 at
        // the bottom to 1.65 - 0.45 = 1.2 at the top, while the rear edge moves merely from -2.225
        // to -2.1.
        frustum({0, g + 0.22f, 0}, {2.05f, 4.45f}, {1.75f, 3.3f}, 0.55f, p_.paint, {0, -0.45f});
        frustum({0, g + 0.77f, -0.35f}, {1.45f, 1.9f}, {1.0f, 0.85f}, 0.36f, kGlass, {0, -0.25f});
        box({0, g + 0.8f, 1.3f}, {0.3f, 0.02f, 1.4f}, p_.accent, {-14, 0, 0});
        box({0, g + 0.8f, 1.3f}, {1.0f, 0.02f, 0.12f}, p_.accent, {-14, 0, 0});
        for (float side : {-1.0f, 1.0f}) {
            box({1.0f * side, g + 0.55f, -0.3f}, {0.08f, 0.22f, 1.2f}, p_.trim);
            box({0.85f * side, g + 1.0f, -2.0f}, {0.07f, 0.4f, 0.3f}, p_.trim);
        }
        box({0, g + 1.22f, -2.05f}, {2.15f, 0.06f, 0.5f}, p_.accent);
        box({0, g + 0.35f, -2.25f}, {1.9f, 0.2f, 0.08f}, p_.trim);
        lights();
    }

    // A cab in front and an open bed of thin walls behind it, which leaves room for the turret at
    // the style's turret_z.
    void truck() {
        const float g = s_.ground();
        box({0, g + 0.6f, 0}, {2.2f, 0.45f, 4.9f}, p_.trim);
        box({0, g + 1.25f, 1.15f}, {2.25f, 1.05f, 1.7f}, p_.paint);
        box({0, g + 1.05f, 2.25f}, {2.15f, 0.6f, 0.75f}, p_.paint);
        for (int i = 0; i < 3; ++i) box({0, g + 1.35f + 0.16f * static_cast<float>(i), 2.01f}, {1.9f, 0.06f, 0.04f}, p_.trim);
        // The cab's front face is at 1.15 + 0.85 = 2.0; a pane centred at 2.01 and 0.02 thick lies
        // directly on it.
        box({0, g + 1.5f, 2.01f}, {1.95f, 0.45f, 0.02f}, kGlass);
        for (float side : {-1.0f, 1.0f}) {
            box({1.1f * side, g + 1.2f, -1.0f}, {0.12f, 0.7f, 2.9f}, p_.paint);
            for (int i = 0; i < 4; ++i)
                box({1.17f * side, g + 1.2f, -2.1f + 0.75f * static_cast<float>(i)}, {0.04f, 0.55f, 0.12f}, p_.accent);
            box({1.14f * side, g + 1.55f, 1.2f}, {0.02f, 0.3f, 1.0f}, kGlass);
        }
        box({0, g + 1.2f, -2.42f}, {2.2f, 0.7f, 0.1f}, p_.paint);
        box({0, g + 0.85f, -0.3f}, {2.0f, 0.08f, 2.6f}, p_.metal);
        box({0, g + 0.75f, 2.7f}, {2.2f, 0.55f, 0.15f}, p_.metal, {-12, 0, 0});
        // Stripes on the ram plate, tilted by the same 12 degrees so that they follow its face.
        // Even ones take the accent, so the row starts and ends with that colour.
        for (int i = 0; i < 5; ++i)
            box({-0.8f + 0.4f * static_cast<float>(i), g + 0.75f, 2.78f}, {0.16f, 0.5f, 0.04f}, i % 2 ? kRubber : p_.accent,
                {-12, 0, 0});
        box({0, g + 1.8f, 1.15f}, {1.6f, 0.12f, 0.25f}, p_.trim);
        for (int i = 0; i < 4; ++i) box({-0.6f + 0.4f * static_cast<float>(i), g + 1.88f, 1.22f}, {0.22f, 0.1f, 0.06f}, kLens);
        fenders(0.15f);
        lights();
    }

    void phantom() {
        const float g = s_.ground();
        frustum({0, g + 0.35f, -0.1f}, {2.0f, 4.6f}, {1.6f, 3.8f}, 0.45f, p_.paint, {0, -0.2f});
        frustum({0, g + 0.4f, 2.35f}, {1.5f, 0.5f}, {0.5f, 0.2f}, 0.3f, p_.paint, {0, -0.1f});
        frustum({0, g + 0.8f, -0.25f}, {1.25f, 1.9f}, {0.7f, 0.9f}, 0.38f, kGlass, {0, -0.2f});
        box({0, g + 0.82f, 1.3f}, {0.12f, 0.02f, 1.9f}, p_.accent);
        for (float side : {-1.0f, 1.0f}) {
            for (float z : {s_.front_axle, s_.rear_axle}) {
                // An arch over each wheel, held out from the body by a strut.
                frustum({s_.track * side, s_.wheel_radius - 0.08f, z}, {s_.wheel_width + 0.3f, 1.9f},
                        {s_.wheel_width + 0.1f, 1.3f}, 0.28f, p_.paint);
                // Lies on top of the arch, which starts 0.08 below the tyre's top and is 0.28
                // high, so it ends 0.20 above the tyre's top, within this strip.
                box({s_.track * side, s_.wheel_radius + 0.21f, z}, {s_.wheel_width + 0.1f, 0.03f, 1.3f}, p_.accent);
                box({(s_.track - 0.2f) * side, s_.wheel_radius - 0.05f, z}, {0.5f, 0.12f, 0.9f}, p_.trim);
            }
            box({0.98f * side, g + 0.6f, 0}, {0.1f, 0.1f, 3.0f}, p_.accent);
            // Tail fins: the top is shorter and shifted back, which sweeps them. They rise to 1.6
            // above the road and carry the spoiler at 1.55.
            frustum({0.6f * side, g + 0.8f, -1.9f}, {0.1f, 0.9f}, {0.06f, 0.3f}, 0.8f, p_.trim, {0, -0.35f});
        }
        box({0, g + 1.55f, -2.1f}, {1.6f, 0.05f, 0.35f}, p_.trim);
        lights();
    }

    // The body starts more than a metre above the road to leave room for the large wheels. The
    // chassis beam and axle stubs below it fill the gap that would otherwise show.
    void monster() {
        const float g = s_.ground();
        box({0, g + 0.95f, 0}, {1.5f, 0.3f, 3.6f}, p_.metal);
        box({0, g + 1.45f, 0}, {2.3f, 0.65f, 4.3f}, p_.paint);
        frustum({0, g + 1.78f, 0.15f}, {1.95f, 1.6f}, {1.7f, 1.15f}, 0.6f, kGlass, {0, -0.1f});
        box({0, g + 2.4f, 0.1f}, {1.7f, 0.08f, 1.15f}, p_.paint);
        for (float side : {-1.0f, 1.0f}) {
            // Three side stripes that step up and forward while they shrink: lengths 1.5, 1.15 and
            // 0.8.
            for (int i = 0; i < 3; ++i)
                box({1.16f * side, g + 1.35f + 0.12f * static_cast<float>(i), -0.6f + 0.5f * static_cast<float>(i)},
                    {0.03f, 0.14f, 1.5f - 0.35f * static_cast<float>(i)}, p_.accent, {0, 0, 0});
            // Axle stubs. The turn about z takes the sign of the side, so both grow outwards, from
            // 0.45 to 1.15, which is the track of this body.
            for (float z : {s_.front_axle, s_.rear_axle})
                m_.cylinder(place({0.45f * side, g + 0.95f, z}, {0, 0, -90 * side}), 0.1f, 0.1f, 0.7f, 6, p_.trim);
        }
        box({0, g + 1.2f, 2.2f}, {2.2f, 0.3f, 0.15f}, p_.trim);
        box({0, g + 1.2f, -2.2f}, {2.2f, 0.3f, 0.15f}, p_.trim);
        for (int i = 0; i < 5; ++i) box({-0.6f + 0.3f * static_cast<float>(i), g + 2.5f, 0.55f}, {0.18f, 0.12f, 0.1f}, kLens);
        lights();
    }

    // A long low base with a tall rear box, and the windscreen leaning back towards it.
    void hearse() {
        const float g = s_.ground();
        box({0, g + 0.6f, 0}, {2.0f, 0.55f, 5.3f}, p_.paint);
        box({0, g + 1.25f, -0.55f}, {1.85f, 0.75f, 3.5f}, p_.paint);
        frustum({0, g + 0.88f, 1.55f}, {1.9f, 1.1f}, {1.7f, 0.6f}, 0.75f, kGlass, {0, -0.3f});
        for (float side : {-1.0f, 1.0f}) {
            box({0.93f * side, g + 1.3f, -0.2f}, {0.02f, 0.45f, 1.6f}, kGlass);
            box({0.94f * side, g + 1.3f, -1.6f}, {0.03f, 0.4f, 0.9f}, p_.accent);
            // A top radius of 0 turns the cylinders into cones, five along each edge of the roof
            // from z = -2.0 to 0.8.
            for (int i = 0; i < 5; ++i)
                m_.cylinder(place({0.85f * side, g + 1.62f, -2.0f + 0.7f * static_cast<float>(i)}), 0.07f, 0.0f, 0.35f, 5,
                            p_.accent);
        }
        box({0, g + 0.55f, 2.67f}, {1.6f, 0.35f, 0.06f}, p_.accent);
        // Bars in the paint colour over the accent plate split it into a grille; they reach 0.03
        // further forward than the plate.
        for (int i = 0; i < 6; ++i)
            box({-0.62f + 0.25f * static_cast<float>(i), g + 0.55f, 2.71f}, {0.06f, 0.3f, 0.04f}, p_.paint);
        box({0, g + 1.66f, -0.9f}, {1.2f, 0.06f, 1.8f}, p_.trim);
        lights();
    }

private:
    // References only, so the builder, style and palette must outlive the Hull. hull() keeps them
    // as locals or as its argument for the whole build.
    MeshBuilder& m_;
    const CarBodyStyle& s_;
    const Palette& p_;
};

// The foot that all weapons share. The origin is the point where the turret turns, and the box
// begins at 0.15, slightly inside the 0.16 high ring, so that no gap shows.
void turret_base(MeshBuilder& m, Vec4 paint, Vec4 trim) {
    m.cylinder(place({0, 0, 0}), 0.42f, 0.36f, 0.16f, 8, trim);
    m.box(place({0, 0.3f, -0.05f}, {}, {0.62f, 0.3f, 0.7f}), paint);
}
}  // namespace

// Returns the right lamp; callers negate x for the left. For the opponents' monster x is 1.3 -
// 0.38 = 0.92, y is -0.85 + 1.25 = 0.4 and z is 2.3, the front of the box.
Vec3 CarMeshes::lamp_position(const CarBodyStyle& s) {
    const float y = s.ground() + (s.shape == CarShape::Monster ? 1.25f : s.shape == CarShape::Truck ? 1.05f : 0.62f);
    return Vec3(s.width * 0.5f - 0.38f, y, s.length * 0.5f + 0.0f);
}

// The right exhaust, 0.05 behind the box so that the flame starts outside it. The left one is its
// mirror image in x.
Vec3 CarMeshes::exhaust_position(const CarBodyStyle& s) {
    return Vec3(0.45f, s.ground() + (s.shape == CarShape::Monster ? 1.2f : 0.45f), -s.length * 0.5f - 0.05f);
}

// The cache goes by the address of the style, so pass a catalogue entry. A temporary copy would
// add a mesh per address, and a reused address could return the mesh of another body.
MeshPtr CarMeshes::hull(const CarBodyStyle& style, bool burnt) {
    static std::map<std::pair<const CarBodyStyle*, bool>, MeshPtr> cache;
    // A first lookup creates an empty pointer that is filled on return. References to map elements
    // stay valid when others are inserted, so slot can be held during the build.
    auto& slot = cache[{&style, burnt}];
    if (slot) return slot;
    Mesh mesh;
    MeshBuilder mb(mesh);
    const Palette p = palette_of(style, burnt);
    Hull h(mb, style, p);
    switch (style.shape) {
        case CarShape::Buggy: h.buggy(); break;
        case CarShape::Muscle: h.muscle(); break;
        case CarShape::Wedge: h.wedge(); break;
        case CarShape::Truck: h.truck(); break;
        case CarShape::Phantom: h.phantom(); break;
        case CarShape::Monster: h.monster(); break;
        case CarShape::Hearse: h.hearse(); break;
    }
    return slot = share_named(std::move(mesh), burnt ? "car_wreck" : "car_body");
}

// Barrel tips relative to the turret's origin, and they must follow the models in turret(). The
// laser barrel, for example, starts at z = 0.6 and is 1.15 long, which gives 1.75. Kind 5 and
// unknown kinds use the default, as in turret().
Vec3 CarMeshes::muzzle(int weapon) {
    switch (weapon) {
        case 1: return {0, 0.3f, 1.25f};
        case 2: return {0, 0.36f, 1.05f};
        case 3: return {0, 0.33f, 1.75f};
        case 4: return {0, 0.42f, 0.65f};
        default: return {0, 0.75f, 0.75f};
    }
}

MeshPtr CarMeshes::turret(int weapon, Vec4 paint, Vec4 trim) {
    static std::map<std::tuple<int, float, float, float>, MeshPtr> cache;
    // Keyed by weapon and paint values rather than by address. Trim is not part of the key; the
    // catalogue's paints all differ, so a paint still stands for one trim.
    auto& slot = cache[{weapon, paint.r, paint.g, paint.b}];
    if (slot) return slot;
    Mesh mesh;
    MeshBuilder m(mesh);
    turret_base(m, paint, trim);
    const Vec3 tip = muzzle(weapon);
    switch (weapon) {
        case 1:  // fire gun: a wide nozzle and a fuel tank
            m.cylinder(place({0, 0.3f, 0.25f}, {90, 0, 0}), 0.11f, 0.11f, 0.8f, 8, kMetal);
            m.cylinder(place({0, 0.3f, 1.0f}, {90, 0, 0}), 0.12f, 0.2f, 0.25f, 8, rgb(0.25f, 0.22f, 0.2f));
            m.cylinder(place({0.38f, 0.2f, -0.3f}, {90, 0, 0}), 0.13f, 0.13f, 0.6f, 8, rgb(0.85f, 0.15f, 0.1f));
            break;
        case 2:  // plasma thrower: a dome and two coiled barrels
            m.sphere(place({0, 0.42f, -0.05f}, {}, {0.36f, 0.24f, 0.4f}), 3, 8, paint);
            for (float side : {-0.14f, 0.14f}) {
                m.cylinder(place({side, 0.36f, 0.2f}, {90, 0, 0}), 0.08f, 0.08f, 0.85f, 6, kMetal);
                // Three glowing rings around each barrel at z = 0.45, 0.63 and 0.81, between its
                // ends at 0.2 and 1.05.
                for (int i = 0; i < 3; ++i)
                    m.tyre(place({side, 0.36f, 0.45f + 0.18f * static_cast<float>(i)}, {0, 90, 0}), 0.13f, 0.08f, 0.06f, 8,
                           rgb(0.3f, 0.85f, 1.0f), rgb(0.3f, 0.85f, 1.0f));
            }
            break;
        case 3:  // laser: a long slim barrel with lens rings
            m.box(place({0, 0.33f, 0.3f}, {}, {0.28f, 0.26f, 0.7f}), trim);
            m.cylinder(place({0, 0.33f, 0.6f}, {90, 0, 0}), 0.055f, 0.055f, 1.15f, 6, kMetal);
            for (int i = 0; i < 3; ++i)
                m.cylinder(place({0, 0.33f, 0.75f + 0.3f * static_cast<float>(i)}, {90, 0, 0}), 0.09f, 0.09f, 0.05f, 8,
                           rgb(0.9f, 0.15f, 0.12f));
            break;
        case 4:  // missile launcher: twin pods of three tubes
            for (float side : {-0.38f, 0.38f}) {
                m.box(place({side, 0.42f, 0.15f}, {}, {0.42f, 0.42f, 0.95f}), paint);
                for (int i = 0; i < 3; ++i) {
                    // Spreads the tubes evenly about the pod's centre: -0.13, 0 and 0.13, so the
                    // pod at 0.38 has them at 0.25, 0.38 and 0.51.
                    const float dx = (static_cast<float>(i) - 1) * 0.13f;
                    m.cylinder(place({side + dx, 0.42f, 0.55f}, {90, 0, 0}), 0.055f, 0.055f, 0.1f, 6, kMetal);
                    // The warhead is a cone that begins where its tube ends, at 0.55 + 0.1 = 0.65,
                    // and so sticks out past the muzzle point.
                    m.cylinder(place({side + dx, 0.42f, 0.65f}, {90, 0, 0}), 0.05f, 0.0f, 0.12f, 6, rgb(0.85f, 0.1f, 0.08f));
                }
            }
            break;
        default:  // protonic shocker: an orb on a mast ringed by coils
            m.cylinder(place({0, 0.3f, 0}), 0.1f, 0.08f, 0.45f, 6, kMetal);
            m.sphere(place({0, 0.75f, 0.05f}, {}, Vec3(0.24f)), 4, 8, rgb(0.55f, 0.95f, 1.0f));
            m.tyre(place({0, 0.75f, 0.05f}, {0, 0, 90}), 0.36f, 0.3f, 0.05f, 12, trim, trim);
            m.tyre(place({0, 0.75f, 0.05f}, {0, 90, 0}), 0.4f, 0.34f, 0.05f, 12, kMetal, kMetal);
            // The emitter rod takes its length from the muzzle: from 0.3 on, 0.75 - 0.3 = 0.45
            // long, so it ends at the tip if that is moved.
            m.cylinder(place({0, 0.75f, 0.3f}, {90, 0, 0}), 0.04f, 0.02f, tip.z - 0.3f, 5, kMetal);
            break;
    }
    return slot = share_named(std::move(mesh), "turret");
}

// The axle lies along x by default and along z with axle_z, for wheels whose object is turned to
// match. Both flags are part of the key, since they change the vertices or colours.
MeshPtr CarMeshes::wheel(const CarBodyStyle& s, bool axle_z, bool burnt) {
    static std::map<std::tuple<const CarBodyStyle*, bool, bool>, MeshPtr> cache;
    auto& slot = cache[{&s, axle_z, burnt}];
    if (slot) return slot;
    Mesh mesh;
    MeshBuilder m(mesh);
    const Mat4 axle = axle_z ? place(Vec3(0), {0, 90, 0}) : Mat4(1.0f);
    const Vec4 rim = burnt ? rgb(0.15f, 0.13f, 0.12f) : (s.shape == CarShape::Phantom ? s.accent : kMetal);
    const Vec4 tread = burnt ? rgb(0.05f, 0.05f, 0.05f) : kRubber;
    m.tyre(axle, s.wheel_radius, s.wheel_radius * 0.62f, s.wheel_width, 12, tread, tread);
    // The rim is centred but narrower than the tyre: on a 0.45 wide wheel it runs from -0.18 to
    // 0.18, set back 0.045 from either side.
    m.cylinder(axle * place(Vec3(-s.wheel_width * 0.4f, 0, 0), {0, 0, -90}), s.wheel_radius * 0.62f,
               s.wheel_radius * 0.62f, s.wheel_width * 0.8f, 8, rim);
    // The hub takes the full width and so stands out from the rim. On a wreck it has the rim's
    // colour.
    m.cylinder(axle * place(Vec3(-s.wheel_width * 0.5f, 0, 0), {0, 0, -90}), s.wheel_radius * 0.2f,
               s.wheel_radius * 0.2f, s.wheel_width, 6, burnt ? rim : s.trim);
    return slot = share_named(std::move(mesh), "wheel");
}

// A plain closed cylinder with the wheel's outer size, cheaper to draw into the shadows than tyre,
// rim and hub. It needs the same axle_z as its wheel, or the shadow would lie crosswise.
MeshPtr CarMeshes::wheel_shadow(const CarBodyStyle& s, bool axle_z) {
    static std::map<std::pair<const CarBodyStyle*, bool>, MeshPtr> cache;
    auto& slot = cache[{&s, axle_z}];
    if (slot) return slot;
    Mesh mesh;
    const Mat4 axle = axle_z ? place(Vec3(0), {0, 90, 0}) : Mat4(1.0f);
    MeshBuilder(mesh).cylinder(axle * place(Vec3(-s.wheel_width * 0.5f, 0, 0), {0, 0, -90}), s.wheel_radius,
                               s.wheel_radius, s.wheel_width, 8, kRubber);
    return slot = share_named(std::move(mesh), "wheel_shadow");
}

// One mesh serves all lamps and is built on the first call. The larger, dimmer plate 0.25 ahead of
// the bright one gives the lamp a halo when both are added up.
MeshPtr CarMeshes::lamp_glow() {
    static const MeshPtr glow = [] {
        Mesh mesh;
        MeshBuilder m(mesh);
        m.box(place({0, 0, 0.05f}, {}, {0.5f, 0.3f, 0.04f}), rgb(1, 0.95f, 0.8f));
        m.box(place({0, 0, 0.3f}, {}, {0.9f, 0.5f, 0.02f}), rgb(0.6f, 0.55f, 0.4f));
        return share_named(std::move(mesh), "lamp_glow");
    }();
    return glow;
}

// An ellipsoid around the middle of the solid box, scaled from that box, so it follows the size of
// each body.
MeshPtr CarMeshes::shock_shell(const CarBodyStyle& s) {
    static std::map<const CarBodyStyle*, MeshPtr> cache;
    auto& slot = cache[&s];
    if (slot) return slot;
    Mesh mesh;
    MeshBuilder m(mesh);
    m.sphere(place({0, s.ground() + s.height * 0.5f, 0}, {}, {s.width * 0.62f, s.height * 0.62f, s.length * 0.6f}), 5, 10,
             rgb(0.5f, 0.85f, 1.0f));
    // Replaces the texture coordinates with a flat projection, where the texture repeats every 2
    // units along x + z and along y. A vertex at (1, 0.5, 2) gets (1.5, 0.25). This has to happen
    // before the mesh is moved away below.
    for (auto& v : mesh.vertices) v.uv = Vec2(v.position.x + v.position.z, v.position.y) * 0.5f;
    return slot = share_named(std::move(mesh), "shock_shell");
}

}  // namespace sl
