/*
 * Models the scenery props out of boxes, cylinders, spheres, frustums and tyres, with the ground
 * at y = 0. Lit surfaces go to the first builder and lamps, bright windows or neon to the second,
 * which is left unnamed where a prop has no glow. Boxes and spheres are placed by their centre,
 * cylinders and frustums by their foot, and angles are in degrees. The variant number picks
 * colours, sizes and piece counts, and should be zero or more because counts such as 2 + v % 2
 * rely on it. Nothing is kept between calls, so a coarse pass repeats the same prop.
 */
#include "content/prop_shapes.hpp"

#include <array>
#include <cmath>

namespace sl {
namespace {
Vec4 rgb(float r, float g, float b) { return Vec4(r, g, b, 1); }
// Wraps v into the list, so a prop may have more variants than colours; the list must not be
// empty. Returns a copy, because the list's storage ends with the calling expression.
Vec4 pick(int v, std::initializer_list<Vec4> options) {
    const int n = static_cast<int>(options.size());
    return options.begin()[((v % n) + n) % n];
}
float vf(int v) { return static_cast<float>(v); }
// Scales the colour and leaves alpha alone. A k above 1 brightens, and nothing is clamped here.
Vec4 shade(Vec4 c, float k) { return Vec4(Vec3(c) * k, c.a); }

constexpr float kTau = 6.28318530718f;

const Vec4 kBark = rgb(0.36f, 0.25f, 0.16f);
const Vec4 kConcrete = rgb(0.62f, 0.61f, 0.58f);
const Vec4 kSteel = rgb(0.45f, 0.47f, 0.5f);
const Vec4 kDark = rgb(0.12f, 0.12f, 0.13f);
const Vec4 kRubber = rgb(0.08f, 0.08f, 0.09f);

// A thin upright strip laid on a flat side (a rib, a door): a box near, its
// outer face alone from far away, where its edges are lost.
void strip(MeshBuilder& m, Vec3 centre, Vec3 size, Vec3 inside, Vec4 color) {
    if (!m.coarse) {
        m.box(place(centre, {}, size), color);
        return;
    }
    // The thinner of x and z is the direction the strip sticks out in. A container rib of 0.18 by
    // 0.06 gives thin = 2 (z) and across = 0 (x); its end door, 0.06 by 2.4, gives thin = 0.
    const int thin = size.x < size.z ? 0 : 2, across = 2 - thin;
    Vec3 out = centre;
    // Moves from the strip's centre to its outer face, away from the inside point: a rib at z =
    // 1.27, 0.06 thick, lands on 1.30, and its twin at -1.27 on -1.30.
    out[thin] += std::copysign(size[thin] * 0.5f, centre[thin] - inside[thin]);
    Vec3 side(0), up(0, size.y * 0.5f, 0);
    side[across] = size[across] * 0.5f;
    // The corners run round the rectangle in the same order on either side of the prop, so the
    // inside point is handed on to tell which way is out.
    const std::array<Vec3, 4> corners{out - side - up, out + side - up, out + side + up, out - side + up};
    m.face_outward(corners, inside, color);
}
}  // namespace

void PropShapes::tree(MeshBuilder& m, MeshBuilder&, int v) {
    const Vec4 leaf = pick(v, {rgb(0.22f, 0.45f, 0.14f), rgb(0.3f, 0.5f, 0.16f), rgb(0.55f, 0.42f, 0.12f)});
    const float h = 3.0f + vf(v % 3) * 0.6f;
    // The trunk is h + 1 tall while the crown's underside is at h + 2.2 - 2.5 = h - 0.3, so its
    // top is buried in the leaves and no gap shows.
    m.cylinder(place({0, 0, 0}), 0.45f, 0.3f, h + 1, 6, kBark);
    m.sphere(place({0, h + 2.2f, 0}, {0, vf(v) * 40, 0}, {2.9f, 2.5f, 2.7f}), 4, 7, leaf);
    m.sphere(place({1.3f, h + 1.2f, 0.6f}, {0, 20, 0}, {1.8f, 1.6f, 1.7f}), 3, 6, shade(leaf, 0.9f));
}

void PropShapes::pine(MeshBuilder& m, MeshBuilder&, int v) {
    const Vec4 needle = pick(v, {rgb(0.12f, 0.3f, 0.14f), rgb(0.16f, 0.35f, 0.16f), rgb(0.1f, 0.26f, 0.12f)});
    // The scale given to place() resizes a piece but not its position, so each height is
    // multiplied by s as well. Leaving that out would pull the tiers apart or together as the tree
    // grows.
    const float s = 1.0f + vf(v % 3) * 0.18f;
    if (!m.coarse) m.cylinder(place({0, 0, 0}, {}, Vec3(s)), 0.35f, 0.25f, 2.2f, 6, kBark);  // far: lost under the boughs
    // Each cone starts 2 above the last but is 3 to 4 tall, so the tiers overlap. The yaw grows by
    // 25 degrees, about half of a seven-sided cone's 51, to keep the edges from lining up.
    m.cylinder(place({0, 1.6f * s, 0}, {0, 10, 0}, Vec3(s)), 2.8f, 0, 4.0f, 7, needle);
    m.cylinder(place({0, 3.6f * s, 0}, {0, 35, 0}, Vec3(s)), 2.2f, 0, 3.6f, 7, shade(needle, 1.1f));
    m.cylinder(place({0, 5.6f * s, 0}, {0, 60, 0}, Vec3(s)), 1.5f, 0, 3.0f, 7, shade(needle, 1.2f));
}

void PropShapes::bush(MeshBuilder& m, MeshBuilder&, int v) {
    const Vec4 leaf = pick(v, {rgb(0.25f, 0.42f, 0.15f), rgb(0.35f, 0.45f, 0.18f), rgb(0.42f, 0.4f, 0.2f)});
    // Centred at 0.6 with a half height of 1.0, so the lower part sits in the ground and the bush
    // shows no rounded underside.
    m.sphere(place({0, 0.6f, 0}, {0, vf(v) * 50, 0}, {1.6f, 1.0f, 1.4f}), 3, 6, leaf);
    m.sphere(place({1.1f, 0.5f, 0.4f}, {0, 30, 0}, {1.0f, 0.8f, 1.0f}), 3, 5, shade(leaf, 0.9f));
}

void PropShapes::rock(MeshBuilder& m, MeshBuilder&, int v) {
    const Vec4 stone = pick(v, {rgb(0.5f, 0.48f, 0.45f), rgb(0.56f, 0.5f, 0.42f), rgb(0.44f, 0.44f, 0.46f)});
    // Positions and radii all grow with s, so the two stones keep their overlap and stay sunk in
    // the ground. Variant 3 has s = 2.05 and wraps back to the first colour.
    const float s = 1.0f + vf(v % 4) * 0.35f;
    m.sphere(place({0, 0.5f * s, 0}, {12, vf(v) * 67, 8}, {2.2f * s, 1.5f * s, 1.8f * s}), 3, 5, stone);
    m.sphere(place({1.4f * s, 0.3f * s, 0.8f * s}, {20, vf(v) * 31, 0}, {1.1f * s, 0.9f * s, 1.0f * s}), 3, 5,
             shade(stone, 0.9f));
}

void PropShapes::haybale(MeshBuilder& m, MeshBuilder&, int v) {
    const Vec4 straw = rgb(0.85f, 0.72f, 0.36f);
    // Even variants have two bales in a row. Odd ones have three and a fourth on top, resting
    // across the first two: turned 90 about z, a cylinder runs from its foot toward -x.
    const int n = 2 + v % 2;
    for (int i = 0; i < n; ++i)
        m.cylinder(place({vf(i) * 1.9f - 0.9f, 0.85f, 0}, {0, 0, 90}), 0.85f, 0.85f, 1.6f, 9, straw);
    if (n == 3) m.cylinder(place({0, 2.4f, 0}, {0, 0, 90}), 0.85f, 0.85f, 1.6f, 9, straw * Vec4(0.95f, 0.95f, 0.9f, 1));
}

void PropShapes::billboard(MeshBuilder& m, MeshBuilder&, int v) {
    const Vec4 face = pick(v, {rgb(0.9f, 0.2f, 0.12f), rgb(0.15f, 0.4f, 0.85f), rgb(0.95f, 0.78f, 0.1f), rgb(0.2f, 0.7f, 0.3f)});
    m.box(place({-3, 2.5f, 0}, {}, {0.3f, 5, 0.3f}), kSteel);
    m.box(place({3, 2.5f, 0}, {}, {0.3f, 5, 0.3f}), kSteel);
    // The layers step toward -z so that none shares a plane with the one behind: the board's front
    // is at -0.15, the coloured face at -0.2 and the two blocks at -0.3.
    m.box(place({0, 5.8f, 0}, {}, {9, 3.6f, 0.3f}), rgb(0.92f, 0.92f, 0.9f));
    m.box(place({0, 5.8f, -0.1f}, {}, {8.4f, 3.0f, 0.2f}), face);
    m.box(place({-1.5f, 6.0f, -0.25f}, {}, {4.0f, 0.8f, 0.1f}), rgb(0.98f, 0.98f, 0.96f));
    m.box(place({1.8f, 5.0f, -0.25f}, {}, {3.0f, 0.5f, 0.1f}), kDark);
}

void PropShapes::tyre_stack(MeshBuilder& m, MeshBuilder&, int v) {
    const Vec4 rim = pick(v, {rgb(0.9f, 0.9f, 0.9f), rgb(0.85f, 0.15f, 0.1f), rgb(0.95f, 0.8f, 0.1f)});
    // Two or three stacks side by side, the middle one a tyre shorter: 4, 3, 4. Every second tyre
    // takes the paint colour, and the roll of 90 lays them flat.
    const int stacks = 2 + v % 2;
    for (int s = 0; s < stacks; ++s)
        for (int k = 0; k < 4 - s % 2; ++k)
            m.tyre(place({vf(s) * 1.3f - 0.6f, 0.22f + vf(k) * 0.45f, 0}, {0, vf(k) * 13, 90}), 0.62f, 0.32f, 0.42f, 9,
                   kRubber, k % 2 ? rim : kRubber);
}

void PropShapes::cactus(MeshBuilder& m, MeshBuilder&, int v) {
    const Vec4 green = pick(v, {rgb(0.3f, 0.5f, 0.22f), rgb(0.36f, 0.55f, 0.26f), rgb(0.26f, 0.44f, 0.2f)});
    const float h = 4.0f + vf(v % 3) * 0.9f;
    m.cylinder(place({0, 0, 0}), 0.42f, 0.36f, h, 8, green);
    m.sphere(place({0, h, 0}, {}, {0.36f, 0.3f, 0.36f}), 3, 8, green);
    // Mirrors the cactus on alternate variants. A roll of -90 * side sends the lower arm toward +x
    // for side = 1, and the upper arm always takes the opposite side.
    const float side = v % 2 ? 1.0f : -1.0f;
    m.cylinder(place({0, h * 0.45f, 0}, {0, 0, -90 * side}), 0.26f, 0.26f, 1.1f, 6, green);
    // The upright part starts where the 1.1 long arm ends and 0.2 below its axis, which closes the
    // elbow. Change the arm's length and this x together.
    m.cylinder(place({1.1f * side, h * 0.45f - 0.2f, 0}), 0.26f, 0.22f, 1.8f, 6, green);
    m.cylinder(place({0, h * 0.65f, 0}, {0, 0, 90 * side}), 0.22f, 0.22f, 0.8f, 6, green);
    m.cylinder(place({-0.8f * side, h * 0.65f - 0.15f, 0}), 0.22f, 0.18f, 1.2f, 6, green);
}

void PropShapes::mesa(MeshBuilder& m, MeshBuilder&, int v) {
    const Vec4 rock = pick(v, {rgb(0.7f, 0.4f, 0.25f), rgb(0.66f, 0.44f, 0.3f), rgb(0.6f, 0.35f, 0.22f)});
    const float h = 18.0f + vf(v % 3) * 6;
    // The tiers take 0.55 and 0.45 of h, so variant 0 stacks 9.9 and 8.1 to reach 18. The lower
    // one's top size, 26 by 20, has to match the upper one's base.
    m.frustum(place({0, 0, 0}, {0, vf(v) * 37, 0}), {34, 28}, {26, 20}, h * 0.55f, rock, {1.5f, -1});
    m.frustum(place({1.5f, h * 0.55f, -1}, {0, vf(v) * 37, 0}), {26, 20}, {20, 16}, h * 0.45f,
              rock * Vec4(1.1f, 1.05f, 1.0f, 1), {-1, 0.5f});
    m.frustum(place({-14, 0, 8}, {0, vf(v) * 53, 0}), {10, 8}, {4, 3}, h * 0.35f, shade(rock, 0.9f));
}

void PropShapes::dead_tree(MeshBuilder& m, MeshBuilder&, int v) {
    const Vec4 wood = pick(v, {rgb(0.42f, 0.36f, 0.3f), rgb(0.3f, 0.26f, 0.22f), rgb(0.18f, 0.15f, 0.14f)});
    m.cylinder(place({0, 0, 0}, {0, 0, 4}), 0.4f, 0.18f, 5.5f, 6, wood);
    // The three branches start at rising heights and are spread 120 degrees apart in yaw; the
    // variant turns them together by 40 degrees.
    m.cylinder(place({0.1f, 2.8f, 0}, {0, vf(v) * 40, -45}), 0.2f, 0.06f, 2.6f, 5, wood);
    m.cylinder(place({0, 3.6f, 0}, {35, vf(v) * 40 + 120, 0}), 0.16f, 0.05f, 2.2f, 5, wood);
    m.cylinder(place({0, 4.2f, 0}, {0, vf(v) * 40 + 240, 40}), 0.14f, 0.04f, 1.8f, 5, wood);
}

void PropShapes::drums(MeshBuilder& m, MeshBuilder&, int v) {
    const Vec4 paint = pick(v, {rgb(0.15f, 0.3f, 0.6f), rgb(0.65f, 0.15f, 0.1f), rgb(0.25f, 0.45f, 0.2f)});
    const Vec2 spots[] = {{0, 0}, {1.0f, 0.1f}, {0.5f, 0.95f}, {-0.6f, 0.8f}};
    for (int i = 0; i < 4; ++i) {
        const Vec4 c = i == 1 ? rgb(0.5f, 0.32f, 0.2f) : paint;
        m.cylinder(place({spots[i].x, 0, spots[i].y}), 0.45f, 0.45f, 1.25f, 9, c);
        // The band's radius is 0.02 more than the drum's, so it stands out from the side instead
        // of being hidden in it.
        m.cylinder(place({spots[i].x, 0.4f, spots[i].y}), 0.47f, 0.47f, 0.08f, 9, shade(c, 0.7f));
    }
    // Stands at the height of a drum, 1.25, over the middle of the first three: their x and z
    // average to 0.5 and 0.35.
    m.cylinder(place({0.5f, 1.25f, 0.35f}), 0.45f, 0.45f, 1.25f, 9, paint);
}

void PropShapes::crane(MeshBuilder& m, MeshBuilder& glow, int v) {
    const Vec4 yellow = pick(v, {rgb(0.95f, 0.72f, 0.08f), rgb(0.9f, 0.35f, 0.08f)});
    const float h = 34;
    m.box(place({0, 0.5f, 0}, {}, {4, 1, 4}), kConcrete);
    for (int i = 0; i < 4; ++i) {
        // The low bit of i chooses the x side and i / 2 the z side, so 0 to 3 visit the four
        // corners. The beach hut and the lifeguard tower place their legs the same way.
        const float x = i % 2 ? 0.8f : -0.8f, z = i / 2 ? 0.8f : -0.8f;
        m.box(place({x, h * 0.5f, z}, {}, {0.25f, h, 0.25f}), yellow);
    }
    for (int k = 1; k < 11; ++k) m.box(place({0, vf(k) * 3.2f, 0}, {0, 0, 0}, {1.8f, 0.2f, 1.8f}), yellow);
    // The jib is 28 long about x = 9, so it runs from -5 to 23. The cable at x = 16 and the red
    // lamp at 22.8 depend on that reach.
    m.box(place({9, h + 0.6f, 0}, {}, {28, 1.2f, 1.2f}), yellow);
    m.box(place({-7, h + 0.6f, 0}, {}, {10, 1.0f, 1.4f}), yellow);
    m.box(place({-10.5f, h - 0.6f, 0}, {}, {3, 2.2f, 2}), kConcrete);
    m.box(place({1.4f, h - 1.2f, 0}, {}, {2, 2.2f, 2.2f}), rgb(0.85f, 0.85f, 0.82f));
    m.frustum(place({0, h + 1.2f, 0}), {1.6f, 1.6f}, {0.2f, 0.2f}, 5, yellow);
    // The cable spans h - 12 to h, where it meets the jib's underside, and the hook block's top is
    // at h - 12. The three heights go together.
    m.box(place({16, h - 6, 0}, {}, {0.08f, 12, 0.08f}), kDark);
    m.box(place({16, h - 12.3f, 0}, {}, {0.8f, 0.6f, 0.8f}), kDark);
    glow.box(place({22.8f, h + 1.3f, 0}, {}, {0.5f, 0.4f, 0.5f}), rgb(1, 0.25f, 0.15f));
}

void PropShapes::container(MeshBuilder& m, MeshBuilder&, int v) {
    const Vec4 paint = pick(v, {rgb(0.72f, 0.18f, 0.12f), rgb(0.15f, 0.35f, 0.62f), rgb(0.2f, 0.5f, 0.3f),
                                rgb(0.85f, 0.5f, 0.12f), rgb(0.6f, 0.6f, 0.62f)});
    const Vec3 inside(0, 1.3f, 0);
    // The ribs and the door below go through strip(), so a coarse pass swaps each of their boxes
    // for one face while the body stays whole.
    m.box(place(inside, {}, {12, 2.6f, 2.5f}), paint);
    for (int i = 0; i < 11; ++i) {
        const float x = -5.5f + vf(i) * 1.1f;
        strip(m, {x, 1.3f, 1.27f}, {0.18f, 2.4f, 0.06f}, inside, shade(paint, 0.8f));
        strip(m, {x, 1.3f, -1.27f}, {0.18f, 2.4f, 0.06f}, inside, shade(paint, 0.8f));
    }
    strip(m, {6.02f, 1.3f, 0}, {0.06f, 2.5f, 2.4f}, inside, shade(paint, 0.7f));
    // Variants 1 and 4 carry a second container, centred at 2.6 + 1.3 = 3.9 and turned 4 degrees.
    // With v + 2, variant 1 gets the green one and variant 4 its own paint.
    if (v % 3 == 1) m.box(place({0.4f, 3.9f, 0}, {0, 4, 0}, {12, 2.6f, 2.5f}), pick(v + 2, {paint, rgb(0.2f, 0.5f, 0.3f)}));
}

void PropShapes::cone(MeshBuilder& m, MeshBuilder&, int v) {
    const Vec4 orange = rgb(0.98f, 0.42f, 0.05f);
    const int n = 3 + v % 3;
    for (int i = 0; i < n; ++i) {
        // Spaces the cones 1.6 apart with every other one set back 0.4. Three cones stand at x =
        // -2.4, -0.8 and 0.8.
        const Vec3 at(vf(i) * 1.6f - vf(n) * 0.8f, 0, vf(i % 2) * 0.4f);
        m.box(place(at + Vec3(0, 0.04f, 0), {}, {0.6f, 0.08f, 0.6f}), orange);
        m.cylinder(place(at + Vec3(0, 0.08f, 0)), 0.28f, 0.05f, 0.8f, 8, orange);
        m.cylinder(place(at + Vec3(0, 0.42f, 0)), 0.17f, 0.13f, 0.14f, 8, rgb(0.95f, 0.95f, 0.95f));
    }
}

void PropShapes::concrete_block(MeshBuilder& m, MeshBuilder&, int v) {
    const int n = 2 + v % 3;
    for (int i = 0; i < n; ++i) {
        const float y = i < 2 ? 0 : 1.0f;
        // The first two blocks lie end to end at x = -1.6 and 1.6, with a gap of 0.2 between their
        // 3 long bases. The third sits on top over that gap.
        const float x = i < 2 ? vf(i) * 3.2f - 1.6f : 0.0f;
        m.frustum(place({x, y, 0}, {0, vf(i) * 5, 0}), {3, 1.0f}, {3, 0.45f}, 1.0f, shade(kConcrete, 1 - vf(i) * 0.04f));
    }
}

void PropShapes::sand_pile(MeshBuilder& m, MeshBuilder&, int v) {
    const Vec4 sand = pick(v, {rgb(0.8f, 0.68f, 0.45f), rgb(0.55f, 0.5f, 0.46f), rgb(0.45f, 0.35f, 0.25f)});
    m.cylinder(place({0, 0, 0}, {0, vf(v) * 20, 0}), 5.5f, 0.6f, 3.4f, 9, sand);
    m.cylinder(place({3.5f, 0, 2}, {0, 10, 0}), 3.0f, 0.4f, 2.0f, 8, shade(sand, 0.93f));
}

void PropShapes::girders(MeshBuilder& m, MeshBuilder&, int v) {
    const Vec4 rust = pick(v, {rgb(0.55f, 0.22f, 0.12f), rgb(0.4f, 0.42f, 0.45f)});
    for (int layer = 0; layer < 3; ++layer)
        for (int i = 0; i < 4 - layer; ++i) {
            // Centres each row over the one below. A layer has 4 - layer beams, so the first
            // layer's z runs -1.05, -0.35, 0.35, 1.05 and the next one's -0.7, 0, 0.7.
            const float z = (vf(i) - (3 - vf(layer)) * 0.5f) * 0.7f;
            const float y = 0.2f + vf(layer) * 0.42f;
            m.box(place({0, y, z}, {0, vf(layer) * 3 - 3, 0}, {10, 0.4f, 0.12f}), rust);
            // The flanges are 0.06 thick and sit 0.17 from the middle, so their outer faces end
            // level with the 0.4 tall web. Layers are 0.42 apart, which leaves 0.02 between beams.
            m.box(place({0, y - 0.17f, z}, {0, vf(layer) * 3 - 3, 0}, {10, 0.06f, 0.4f}), shade(rust, 0.85f));
            m.box(place({0, y + 0.17f, z}, {0, vf(layer) * 3 - 3, 0}, {10, 0.06f, 0.4f}), shade(rust, 0.85f));
        }
}

void PropShapes::cabin(MeshBuilder& m, MeshBuilder& glow, int v) {
    if (v % 2 == 0) {  // site office
        m.box(place({0, 0.2f, 0}, {}, {6.4f, 0.4f, 2.8f}), kDark);
        m.box(place({0, 1.6f, 0}, {}, {6, 2.6f, 2.5f}), rgb(0.9f, 0.9f, 0.88f));
        m.box(place({0, 3.0f, 0}, {}, {6.2f, 0.2f, 2.7f}), rgb(0.2f, 0.35f, 0.6f));
        m.box(place({-1.5f, 1.9f, -1.27f}, {}, {1.6f, 0.9f, 0.05f}), rgb(0.2f, 0.25f, 0.3f));
        m.box(place({1.6f, 1.3f, -1.27f}, {}, {0.9f, 1.9f, 0.05f}), rgb(0.2f, 0.35f, 0.6f));
        // The lit pane is smaller than the dark window behind it, which leaves a frame, and its
        // front at -1.31 lies just ahead of the window's -1.295.
        glow.box(place({-1.5f, 1.9f, -1.3f}, {}, {1.4f, 0.7f, 0.02f}), rgb(0.95f, 0.85f, 0.55f));
    } else {  // log cabin
        m.box(place({0, 1.4f, 0}, {}, {6, 2.8f, 4.5f}), rgb(0.5f, 0.33f, 0.2f));
        for (int k = 0; k < 5; ++k)
            m.box(place({0, 0.3f + vf(k) * 0.55f, -2.27f}, {}, {6.1f, 0.12f, 0.05f}), rgb(0.38f, 0.24f, 0.14f));
        m.frustum(place({0, 2.8f, 0}), {6.8f, 5.3f}, {6.8f, 0.3f}, 2.0f, rgb(0.35f, 0.2f, 0.15f));
        m.box(place({2, 3.6f, 1}, {}, {0.7f, 2.2f, 0.7f}), rgb(0.45f, 0.42f, 0.4f));
        glow.box(place({-1.2f, 1.5f, -2.3f}, {}, {1.2f, 0.9f, 0.03f}), rgb(1, 0.8f, 0.45f));
    }
}

void PropShapes::palm(MeshBuilder& m, MeshBuilder&, int v) {
    const Vec4 trunk = rgb(0.55f, 0.42f, 0.28f);
    const Vec4 frond = pick(v, {rgb(0.22f, 0.55f, 0.2f), rgb(0.3f, 0.6f, 0.22f), rgb(0.2f, 0.48f, 0.18f)});
    const float lean = 6.0f + vf(v % 3) * 4;
    Vec3 at(0);
    float tilt = 0;
    for (int k = 0; k < 6; ++k) {
        // Each segment is 1.45 long but the next foot is only 1.4 further on, so the joints
        // overlap as the trunk bends. Its top radius equals the next one's bottom radius.
        m.cylinder(place(at, {0, 0, -tilt}), 0.36f - vf(k) * 0.03f, 0.33f - vf(k) * 0.03f, 1.45f, 6,
                   shade(trunk, 1 - vf(k % 2) * 0.12f));
        // Walks the foot along the current tilt, converted to radians, before the tilt grows.
        // After the loop it is the trunk's tip, from which the crown hangs.
        at += Vec3(std::sin(tilt * kTau / 360) * 1.4f, std::cos(tilt * kTau / 360) * 1.4f, 0);
        tilt += lean * 0.3f;
    }
    for (int i = 0; i < 7; ++i) {
        const float yaw = vf(i) * 360 / 7 + vf(v) * 20;
        // The left matrix turns about the tip and the right one places the piece along the frond,
        // so yaw swings the whole frond round the crown. A second, steeper piece makes its end
        // droop.
        m.box(place(at, {0, yaw, 0}) * place({2.0f, 0.3f, 0}, {0, 0, -25}, {4.2f, 0.1f, 1.1f}), frond);
        m.box(place(at, {0, yaw, 0}) * place({4.2f, -0.9f, 0}, {0, 0, -50}, {1.6f, 0.08f, 0.8f}), frond);
    }
    for (int i = 0; i < 3; ++i)
        m.sphere(place(at + Vec3(std::cos(vf(i) * 2.1f) * 0.4f, -0.3f, std::sin(vf(i) * 2.1f) * 0.4f), {}, Vec3(0.28f)), 3,
                 5, rgb(0.4f, 0.28f, 0.12f));
}

void PropShapes::umbrella(MeshBuilder& m, MeshBuilder&, int v) {
    const Vec4 cloth = pick(v, {rgb(0.9f, 0.2f, 0.2f), rgb(0.1f, 0.5f, 0.85f), rgb(0.95f, 0.8f, 0.1f), rgb(0.2f, 0.7f, 0.5f)});
    m.cylinder(place({0, 0, 0}, {0, 0, 6}), 0.06f, 0.06f, 2.6f, 5, rgb(0.9f, 0.9f, 0.88f));
    // The pole leans 6 degrees toward -x, which puts it at about x = -0.26 at this height, so the
    // canopy is shifted to stay on it.
    m.cylinder(place({-0.25f, 2.45f, 0}, {0, vf(v) * 20, 6}), 1.8f, 0.05f, 0.7f, 8, cloth);
    m.box(place({1.6f, 0.2f, 0.3f}, {0, vf(v) * 30, 0}, {1.8f, 0.05f, 0.9f}), pick(v + 1, {rgb(0.95f, 0.95f, 0.9f), cloth}));
}

void PropShapes::beach_hut(MeshBuilder& m, MeshBuilder&, int v) {
    const Vec4 wall = pick(v, {rgb(0.95f, 0.55f, 0.55f), rgb(0.55f, 0.75f, 0.95f), rgb(0.95f, 0.9f, 0.55f), rgb(0.6f, 0.9f, 0.7f)});
    for (int i = 0; i < 4; ++i)
        m.box(place({i % 2 ? 1.4f : -1.4f, 0.4f, i / 2 ? 1.4f : -1.4f}, {}, {0.2f, 0.8f, 0.2f}), kBark);
    m.box(place({0, 0.85f, 0}, {}, {3.4f, 0.12f, 3.6f}), rgb(0.6f, 0.45f, 0.3f));
    m.box(place({0, 2.1f, 0}, {}, {3, 2.4f, 3}), wall);
    // The boards are 0.04 thick and centred at -1.52, so their backs touch the wall's face at
    // -1.5.
    for (int k = 0; k < 5; ++k) m.box(place({-1.2f + vf(k) * 0.6f, 2.1f, -1.52f}, {}, {0.3f, 2.4f, 0.04f}), rgb(0.96f, 0.96f, 0.94f));
    m.frustum(place({0, 3.3f, 0}), {3.8f, 3.8f}, {0.1f, 0.1f}, 1.6f, rgb(0.75f, 0.62f, 0.35f));
}

void PropShapes::lifeguard_tower(MeshBuilder& m, MeshBuilder&, int) {
    const Vec4 red = rgb(0.85f, 0.15f, 0.12f), white = rgb(0.95f, 0.95f, 0.93f);
    for (int i = 0; i < 4; ++i)
        m.box(place({i % 2 ? 1.1f : -1.1f, 1.6f, i / 2 ? 1.1f : -1.1f}, {}, {0.18f, 3.2f, 0.18f}), white);
    m.box(place({0, 3.3f, 0}, {}, {3, 0.2f, 3}), white);
    m.box(place({0, 4.3f, 0}, {}, {2.4f, 1.8f, 2.4f}), red);
    m.box(place({0, 4.6f, -1.22f}, {}, {1.8f, 0.7f, 0.05f}), rgb(0.25f, 0.3f, 0.35f));
    m.frustum(place({0, 5.2f, 0}), {3.2f, 3.2f}, {0.6f, 0.6f}, 1.0f, white);
    m.box(place({0, 1.4f, -2.0f}, {-35, 0, 0}, {0.8f, 0.08f, 3.6f}), white);
}

void PropShapes::lava_rock(MeshBuilder& m, MeshBuilder& glow, int v) {
    const Vec4 basalt = pick(v, {rgb(0.14f, 0.12f, 0.12f), rgb(0.2f, 0.16f, 0.15f), rgb(0.1f, 0.09f, 0.1f)});
    const float s = 1.0f + vf(v % 3) * 0.5f;
    m.sphere(place({0, 0.8f * s, 0}, {10, vf(v) * 60, 6}, {2.6f * s, 2.0f * s, 2.2f * s}), 3, 6, basalt);
    m.frustum(place({1.5f * s, 0, -0.5f * s}, {0, vf(v) * 25, 8}), {2 * s, 2 * s}, {0.4f * s, 0.6f * s}, 3.5f * s, basalt);
    // The glowing cracks lengthen and move outward with s, like the rock, but keep their thin
    // cross-section.
    glow.box(place({0.3f * s, 0.6f * s, -2.05f * s}, {0, vf(v) * 60, 25}, {2.2f * s, 0.12f, 0.1f}), rgb(1, 0.45f, 0.08f));
    glow.box(place({-0.6f * s, 1.4f * s, -1.7f * s}, {0, vf(v) * 60, -40}, {1.2f * s, 0.1f, 0.1f}), rgb(1, 0.6f, 0.1f));
}

void PropShapes::spikes(MeshBuilder& m, MeshBuilder&, int v) {
    const Vec4 obsidian = rgb(0.1f, 0.07f, 0.12f);
    for (int i = 0; i < 5; ++i) {
        const float a = vf(i) * 1.3f + vf(v);
        // As i runs, i * 7 % 5 goes 0, 2, 4, 1, 3, so the five heights from 4 to 10.4 each occur
        // once with tall and short mixed. The variant shifts which spike gets which.
        const float h = 4.0f + vf((i * 7 + v) % 5) * 1.6f;
        m.frustum(place({std::cos(a) * 1.5f, 0, std::sin(a) * 1.5f}, {vf(i) * 4 - 8, vf(i) * 50, vf(i) * 3 - 6}),
                  {1.4f, 1.2f}, {0.05f, 0.05f}, h, shade(obsidian, 1 + vf(i % 2) * 0.4f));
    }
}

void PropShapes::warehouse(MeshBuilder& m, MeshBuilder& glow, int v) {
    const Vec4 wall = pick(v, {rgb(0.6f, 0.62f, 0.64f), rgb(0.55f, 0.3f, 0.22f), rgb(0.35f, 0.45f, 0.55f)});
    m.box(place({0, 5, 0}, {}, {30, 10, 18}), wall);
    // Only the z size shrinks toward the top, which makes a roof with its ridge along x; the extra
    // 0.4 gives eaves of 0.2 on each side.
    m.frustum(place({0, 10, 0}), {30.4f, 18.4f}, {30.4f, 2}, 4, rgb(0.4f, 0.42f, 0.44f));
    for (int i = 0; i < 3; ++i) m.box(place({-9 + vf(i) * 9, 3, -9.02f}, {}, {6, 6, 0.1f}), rgb(0.75f, 0.72f, 0.3f));
    for (int i = 0; i < 6; ++i) glow.box(place({-12.5f + vf(i) * 5, 8.2f, -9.06f}, {}, {3, 0.9f, 0.05f}), rgb(0.95f, 0.9f, 0.7f));
}

void PropShapes::tank(MeshBuilder& m, MeshBuilder&, int v) {
    const Vec4 paint = pick(v, {rgb(0.88f, 0.88f, 0.86f), rgb(0.75f, 0.6f, 0.35f), rgb(0.5f, 0.55f, 0.5f)});
    m.cylinder(place({0, 0, 0}), 5.5f, 5.5f, 9, 14, paint);
    // Uses the same radius and 14 sides as the cylinder, so the dome's rim meets the wall all
    // round.
    m.sphere(place({0, 9, 0}, {}, {5.5f, 1.6f, 5.5f}), 3, 14, shade(paint, 0.95f));
    m.box(place({0, 4.5f, 0}, {}, {11.2f, 0.3f, 0.4f}), shade(paint, 0.7f));
    m.box(place({0, 5, -5.6f}, {}, {0.6f, 10, 0.2f}), kSteel);
}

void PropShapes::tower_block(MeshBuilder& m, MeshBuilder& glow, int v) {
    const Vec4 wall = pick(v, {rgb(0.3f, 0.32f, 0.38f), rgb(0.45f, 0.42f, 0.4f), rgb(0.22f, 0.25f, 0.3f), rgb(0.5f, 0.5f, 0.55f)});
    const Vec4 light = pick(v, {rgb(1, 0.86f, 0.5f), rgb(0.6f, 0.85f, 1), rgb(1, 0.75f, 0.4f)});
    const float w = 14 + vf(v % 3) * 3, h = 30 + vf(v % 4) * 10;
    m.box(place({0, h * 0.5f, 0}, {}, {w, h, w}), wall);
    m.box(place({0, h + 1, 0}, {}, {w * 0.5f, 2, w * 0.5f}), shade(wall, 0.8f));
    // One row fewer than the height would hold, to keep windows below the roof: h = 30 gives 8 - 1
    // = 7 rows, the last centred at 3 + 6 * 3.5 = 24.
    const int floors = static_cast<int>(h / 3.5f) - 1;
    for (int f = 0; f < floors; ++f)
        for (int side = 0; side < 4; ++side)
            for (int i = 0; i < 4; ++i) {
                // Within a row i * 3 takes all four remainders of 4, so just one window of the
                // four is dark. The floor, side and variant move it along: on side 0 of variant 0
                // it is i = 0, then i = 1 a floor up.
                if ((f * 5 + i * 3 + side + v) % 4 == 0) continue;  // some windows dark
                const float along = -w * 0.36f + vf(i) * w * 0.24f, y = 3 + vf(f) * 3.5f;
                const float out = w * 0.5f + 0.04f;
                // Sides 0 and 2 face -z and +z and sides 1 and 3 face +x and -x, so the odd ones
                // swap the pane's width and thickness below.
                const Vec3 p = side == 0 ? Vec3(along, y, -out) : side == 1 ? Vec3(out, y, along)
                             : side == 2 ? Vec3(along, y, out) : Vec3(-out, y, along);
                const Vec3 size = side % 2 ? Vec3(0.05f, 1.5f, w * 0.16f) : Vec3(w * 0.16f, 1.5f, 0.05f);
                glow.box(place(p, {}, size), light);
            }
    glow.box(place({0, h + 2.2f, 0}, {}, {0.4f, 0.4f, 0.4f}), rgb(1, 0.1f, 0.1f));
}

void PropShapes::street_light(MeshBuilder& m, MeshBuilder& glow, int v) {
    m.cylinder(place({0, 0, 0}), 0.16f, 0.1f, 7.5f, 6, kSteel);
    m.box(place({0.9f, 7.4f, 0}, {}, {1.9f, 0.12f, 0.12f}), kSteel);
    m.box(place({1.8f, 7.3f, 0}, {}, {0.7f, 0.2f, 0.4f}), kDark);
    // Centred 0.03 under the head's underside at 7.2, so the glowing plate shows from below.
    glow.box(place({1.8f, 7.17f, 0}, {}, {0.6f, 0.06f, 0.34f}), pick(v, {rgb(1, 0.9f, 0.6f), rgb(0.85f, 0.95f, 1)}));
}

void PropShapes::beacon(MeshBuilder& m, MeshBuilder& glow, int v) {
    const float h = 3.2f + vf(v % 2) * 1.4f;
    const Vec4 stripe = pick(v, {rgb(0.95f, 0.7f, 0.1f), rgb(0.85f, 0.2f, 0.12f)});
    m.box(place({0, 0.15f, 0}, {}, {0.9f, 0.3f, 0.9f}), kConcrete);
    m.cylinder(place({0, 0.3f, 0}), 0.12f, 0.1f, h - 0.3f, 6, kSteel);
    m.box(place({0, h * 0.55f, 0}, {}, {0.3f, 0.5f, 0.3f}), stripe);
    m.cylinder(place({0, h, 0}), 0.28f, 0.28f, 0.12f, 8, kDark);
    const Vec4 lamp = pick(v, {rgb(1, 0.62f, 0.08f), rgb(1, 0.18f, 0.1f)});
    // The lamp spans h + 0.12 to h + 0.54, and the beams leave from its middle at h + 0.33. They
    // start 0.2 out, inside its 0.22 radius, so no gap opens between lamp and beam.
    glow.cylinder(place({0, h + 0.12f, 0}), 0.22f, 0.2f, 0.42f, 8, lamp);
    // Two beams sweeping out of the lamp.
    for (float side : {-1.0f, 1.0f})
        glow.frustum(place({0, h + 0.33f, side * 0.2f}, {90 * side, 0, 0}), {0.3f, 0.2f}, {1.2f, 0.5f}, 2.6f,
                     Vec4(Vec3(lamp) * 0.85f, 1));
}

void PropShapes::neon_sign(MeshBuilder& m, MeshBuilder& glow, int v) {
    const Vec4 neon = pick(v, {rgb(1, 0.15f, 0.65f), rgb(0.15f, 0.95f, 1), rgb(0.7f, 1, 0.2f), rgb(1, 0.55f, 0.1f)});
    m.box(place({-2.5f, 2.5f, 0}, {}, {0.25f, 5, 0.25f}), kSteel);
    m.box(place({2.5f, 2.5f, 0}, {}, {0.25f, 5, 0.25f}), kSteel);
    m.box(place({0, 6.5f, 0}, {}, {7, 3, 0.3f}), kDark);
    glow.box(place({0, 7.9f, -0.17f}, {}, {6.8f, 0.14f, 0.05f}), neon);
    glow.box(place({0, 5.1f, -0.17f}, {}, {6.8f, 0.14f, 0.05f}), neon);
    glow.box(place({-3.33f, 6.5f, -0.17f}, {}, {0.14f, 2.9f, 0.05f}), neon);
    glow.box(place({3.33f, 6.5f, -0.17f}, {}, {0.14f, 2.9f, 0.05f}), neon);
    // The four bars lean -30, 0 or 30 degrees, and the variant shifts the pattern. Even variants
    // draw them in the frame's neon, odd ones in white.
    for (int i = 0; i < 4; ++i)
        glow.box(place({-2.1f + vf(i) * 1.4f, 6.5f, -0.17f}, {0, 0, vf((i + v) % 3) * 30 - 30}, {0.9f, 0.35f, 0.05f}),
                 pick(v + 1, {rgb(1, 1, 1), neon}));
}

void PropShapes::wreck(MeshBuilder& m, MeshBuilder&, int v) {
    const Vec4 paint = pick(v, {rgb(0.45f, 0.25f, 0.15f), rgb(0.3f, 0.32f, 0.35f), rgb(0.5f, 0.4f, 0.2f), rgb(0.35f, 0.15f, 0.12f)});
    const float tilt = vf(v % 3) * 8 - 8;
    m.box(place({0, 0.6f, 0}, {0, vf(v) * 25, tilt}, {2.0f, 0.8f, 4.4f}), paint);
    // Shares the body's yaw and tilt, so the cab stays in line with it; change them in both calls.
    m.frustum(place({0, 1.0f, -0.2f}, {0, vf(v) * 25, tilt}), {1.8f, 2.2f}, {1.5f, 1.4f}, 0.7f, shade(paint, 0.8f));
    m.tyre(place({1.6f, 0.45f, 1.7f}, {0, 80, 0}), 0.45f, 0.22f, 0.3f, 8, kRubber, kSteel);
    if (v % 2) m.box(place({0, 1.55f, 0.3f}, {0, vf(v) * 25 + 12, 4}, {1.9f, 0.6f, 3.6f}), paint * Vec4(1.1f, 1.0f, 0.9f, 1));
}

void PropShapes::scrap_pile(MeshBuilder& m, MeshBuilder&, int v) {
    const Vec4 colors[] = {rgb(0.45f, 0.3f, 0.2f), rgb(0.35f, 0.36f, 0.38f), rgb(0.55f, 0.35f, 0.15f), rgb(0.25f, 0.28f, 0.3f)};
    // Seeded from v alone, so the coarse pass gets the same heap as the full one. Unsigned
    // arithmetic wraps by definition, and the v + 1 keeps variant 0 from starting at zero.
    unsigned r = 2654435761u * static_cast<unsigned>(v + 1);
    auto next = [&r]() {
        r = r * 1664525u + 1013904223u;
        // Skips the low bits, which repeat soonest in this kind of generator, and maps the next 16
        // to 0..1, both ends included.
        return static_cast<float>((r >> 8) & 0xffff) / 65535.0f;
    };
    for (int i = 0; i < 14; ++i) {
        const float a = next() * kTau, d = next() * 3.5f;
        // Makes a heap: a piece at the middle sits at 2.45, one at d = 1 at 1.75 and one at the
        // rim, d = 3.5, on the ground. The cylinder after the loop fills the core under them.
        const float y = (3.5f - d) * 0.7f;
        m.box(place({std::cos(a) * d, y, std::sin(a) * d}, {next() * 60 - 30, next() * 360, next() * 60 - 30},
                    {0.8f + next() * 2.2f, 0.3f + next() * 0.9f, 0.6f + next() * 1.8f}),
              colors[i % 4]);
    }
    m.cylinder(place({0, 0, 0}), 4.0f, 0.8f, 2.2f, 8, rgb(0.3f, 0.26f, 0.22f));
}

void PropShapes::light_tower(MeshBuilder& m, MeshBuilder& glow, int) {
    m.box(place({0, 0.3f, 0}, {}, {2, 0.6f, 2}), kConcrete);
    m.frustum(place({0, 0, 0}), {1.2f, 1.2f}, {0.5f, 0.5f}, 22, kSteel);
    m.box(place({0, 22.5f, 0}, {}, {5, 2.4f, 0.5f}), kDark);
    // Three columns by two rows, with x from i % 3 and y from i / 3. The lamps' backs lie on the
    // panel's front at z = -0.25.
    for (int i = 0; i < 6; ++i)
        glow.box(place({-1.8f + vf(i % 3) * 1.8f, 22.0f + vf(i / 3) * 1.0f, -0.28f}, {}, {1.4f, 0.8f, 0.06f}),
                 rgb(1, 0.98f, 0.9f));
}

void PropShapes::log_pile(MeshBuilder& m, MeshBuilder&, int v) {
    const Vec4 bark = shade(kBark, 1 + vf(v % 2) * 0.15f);
    for (int layer = 0; layer < 3; ++layer)
        for (int i = 0; i < 4 - layer; ++i) {
            // Rows of 4, 3 and 2 logs, each shifted by half a spacing so that a log lies in the
            // groove of two below. That is why layers rise by only 0.64 although a log is 0.74
            // thick.
            const float z = (vf(i) - (3 - vf(layer)) * 0.5f) * 0.75f;
            m.cylinder(place({-3, 0.37f + vf(layer) * 0.64f, z}, {0, 0, -90}), 0.37f, 0.37f, 6, 7, bark);
        }
}

void PropShapes::grandstand(MeshBuilder& m, MeshBuilder&, int v) {
    const Vec4 seat = pick(v, {rgb(0.2f, 0.4f, 0.8f), rgb(0.85f, 0.2f, 0.15f), rgb(0.95f, 0.75f, 0.1f)});
    for (int step = 0; step < 6; ++step) {
        // Centre and height grow together, so every step reaches down to the ground: step 2 is
        // centred at 2.0 and 4.0 tall, from 0 to 4.
        m.box(place({0, 0.4f + vf(step) * 0.8f, vf(step) * 1.2f}, {}, {24, 0.8f + vf(step) * 1.6f, 1.2f}), kConcrete);
        m.box(place({0, 0.9f + vf(step) * 1.6f, vf(step) * 1.2f - 0.2f}, {}, {23, 0.25f, 0.5f}),
              step % 2 ? seat : shade(seat, 0.8f));
    }
    // The posts stand at z = 7.2, behind the last step's back at 6.6, and reach 12, where the roof
    // rests.
    for (int i = 0; i < 4; ++i) m.box(place({-11 + vf(i) * 7.3f, 6, 7.2f}, {}, {0.3f, 12, 0.3f}), kSteel);
    m.box(place({0, 12.1f, 3.6f}, {-8, 0, 0}, {25, 0.3f, 8.5f}), rgb(0.85f, 0.85f, 0.85f));
}

}  // namespace sl
