/*
 * Builds the ramp and barrel meshes from code, with their warning paint as real geometry laid
 * slightly off the surface below. A ramp starts as a plain wedge; Deck then turns flat (x, z)
 * patches into faces that follow its slope, and the stripe, arrow and lip helpers supply those
 * patches. The collider's surface is made apart from the painted mesh but from the same RampSpec,
 * so the two must keep the same slope. The barrel does not depend on a track, so it is built once
 * and shared.
 */
#include "content/hazard_meshes.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/mesh_builder.hpp"
#include "content/track_data.hpp"

namespace sl {
namespace {
constexpr float kTau = 6.28318530718f;
// Faces in the same plane would flicker against each other, so each layer of paint has its own
// height.
constexpr float kLift = 0.02f;        // paint above the surface it lies on
constexpr float kArrowLift = 0.035f;  // arrows above the edge stripes
constexpr float kStripe = 0.9f;       // length of one stripe
constexpr float kEdgeBand = 0.55f;    // width of the striped deck edges
// Depth of the chequered lip along z. It also sets how many squares cross the ramp, and the arrows
// are spaced over the length that is left before it.
constexpr float kLipDepth = 0.6f;
constexpr float kBuried = 0.1f;  // how far the collider's front runs on below the road

const Vec4 yellow(0.98f, 0.78f, 0.06f, 1), black(0.08f, 0.08f, 0.08f, 1);
const Vec4 red(0.86f, 0.1f, 0.07f, 1), white(0.95f, 0.95f, 0.95f, 1);
const Vec4 steel(0.6f, 0.63f, 0.68f, 1), rim(0.25f, 0.25f, 0.27f, 1);
const Vec4 barrel_red(0.8f, 0.11f, 0.07f, 1);

// Paint on the ramp's deck: points given across (x) and along (z).
class Deck {
public:
    Deck(MeshBuilder& m, const RampSpec& r) : m_(m), r_(r) {}
    // Rises in a straight line from 0 at z = -length/2 to the full height at z = length/2. With
    // length 6 and height 1.5, z = 0 gives 1.5 x 3 / 6 = 0.75. The length must not be zero.
    float height_at(float z) const { return r_.height * (z + r_.length * 0.5f) / r_.length; }
    // Takes patches of any corner count. Each corner gets its own deck height plus the lift, so
    // the patch tilts with the slope. The reference point for the face lies 5 below the deck at
    // the patch's mean z, which makes outward mean up, whichever way round the corners are listed.
    void paint(std::span<const Vec2> xz, float lift, Vec4 color) const {
        std::vector<Vec3> corners;
        float z_mid = 0;
        for (const Vec2& p : xz) {
            corners.emplace_back(p.x, height_at(p.y) + lift, p.y);
            z_mid += p.y / static_cast<float>(xz.size());
        }
        m_.face_outward(corners, Vec3(0, height_at(z_mid) - 5, z_mid), color);
    }

private:
    // Both are references, so the builder and the spec must outlive the Deck; ramp() keeps all
    // three within one call.
    MeshBuilder& m_;
    const RampSpec& r_;
};

void edge_stripes(const Deck& deck, const RampSpec& r) {
    const float w = r.width * 0.5f, l = r.length * 0.5f;
    // Rounding to a whole number of stripes lets them fill the length exactly: length 6 gives 6 /
    // 0.9 = 6.67, so 7 stripes of 0.857 each. At least two are made so that both colours show.
    const int n = std::max(2, static_cast<int>(std::round(r.length / kStripe)));
    for (int i = 0; i < n; ++i) {
        const float z0 = -l + r.length * static_cast<float>(i) / static_cast<float>(n);
        const float z1 = -l + r.length * static_cast<float>(i + 1) / static_cast<float>(n);
        for (float side : {-1.0f, 1.0f}) {
            const std::array<Vec2, 4> q{Vec2(side * (w - kEdgeBand), z0), Vec2(side * w, z0), Vec2(side * w, z1),
                                        Vec2(side * (w - kEdgeBand), z1)};
            deck.paint(q, kLift, i % 2 ? black : yellow);
        }
    }
}

// Chevrons pointing up the slope, each two arms meeting at the middle.
void arrows(const Deck& deck, const RampSpec& r) {
    const float w = r.width * 0.5f, l = r.length * 0.5f;
    // Leaves a gap of 0.5 to the striped edge where there is room: a width of 4 gives 2 - 0.55 -
    // 0.5 = 0.95. A narrow ramp still gets 0.6, which may run over the stripes; kArrowLift keeps
    // the arrow on top there.
    const float half_span = std::clamp(w - kEdgeBand - 0.5f, 0.6f, 2.4f);
    const float sweep = half_span * 0.75f, thickness = 0.8f;
    const int count = std::max(1, static_cast<int>(r.length / 3.2f));
    for (int k = 0; k < count; ++k) {
        // Spreads the arrows evenly below the lip, then moves each up by half its sweep so that
        // its slanted part is centred on the division. For length 6 and half_span 0.95 there is
        // one arrow, with its apex at -3 + 5.4 / 2 + 0.356 = 0.056.
        const float apex = -l + (r.length - kLipDepth) * static_cast<float>(k + 1) / static_cast<float>(count + 1) +
                           sweep * 0.5f;
        for (float side : {-1.0f, 1.0f}) {
            const std::array<Vec2, 4> arm{Vec2(0, apex), Vec2(side * half_span, apex - sweep),
                                          Vec2(side * half_span, apex - sweep - thickness), Vec2(0, apex - thickness)};
            deck.paint(arm, kArrowLift, yellow);
        }
    }
}

// Red and white squares along the top edge: where the jump starts.
void lip(const Deck& deck, const RampSpec& r) {
    const float w = r.width * 0.5f, l = r.length * 0.5f;
    // Whole squares must fill the width: width 4 gives 4 / 0.6 = 6.67, so 7 cells of 0.571. Each
    // of the two rows is half of kLipDepth deep.
    const int cells = std::max(2, static_cast<int>(std::round(r.width / kLipDepth)));
    const float size = r.width / static_cast<float>(cells);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < cells; ++i) {
            const float x0 = -w + size * static_cast<float>(i), z0 = l - kLipDepth * (1.0f - 0.5f * static_cast<float>(row));
            const std::array<Vec2, 4> q{Vec2(x0, z0), Vec2(x0 + size, z0), Vec2(x0 + size, z0 + kLipDepth * 0.5f),
                                        Vec2(x0, z0 + kLipDepth * 0.5f)};
            // Uses the arrows' height because the edge stripes run on to the top edge underneath.
            // Adding row and column shifts the colours by one between the rows, which makes the
            // chequer.
            deck.paint(q, kArrowLift, (row + i) % 2 ? white : red);
        }
}

// Upright yellow and black bands on the two triangular sides.
void side_stripes(MeshBuilder& m, const Deck& deck, const RampSpec& r) {
    const float w = r.width * 0.5f + kLift, l = r.length * 0.5f;
    // The same count and colour order as in edge_stripes, so each side band continues the deck
    // stripe above it. Change both together.
    const int n = std::max(2, static_cast<int>(std::round(r.length / kStripe)));
    for (int i = 1; i < n; ++i) {  // the first band is too low to see
        const float z0 = -l + r.length * static_cast<float>(i) / static_cast<float>(n);
        const float z1 = -l + r.length * static_cast<float>(i + 1) / static_cast<float>(n);
        for (float side : {-1.0f, 1.0f}) {
            const std::array<Vec3, 4> q{Vec3(side * w, 0, z0), Vec3(side * w, 0, z1), Vec3(side * w, deck.height_at(z1), z1),
                                        Vec3(side * w, deck.height_at(z0), z0)};
            m.face_outward(q, Vec3(0, r.height * 0.3f, (z0 + z1) * 0.5f), i % 2 ? black : yellow);
        }
    }
}

Vec3 on_barrel(float angle, float radius, float y) { return Vec3(std::cos(angle) * radius, y, std::sin(angle) * radius); }

// Hazard tape round the barrel: each stripe leans by half its width.
void hazard_band(MeshBuilder& m, float y0, float y1, int stripes) {
    // A little outside the barrel's own radius, so that the tape is not hidden in its side.
    const float r = HazardMeshes::barrel_radius + 0.015f;
    const float step = kTau / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i) {
        const float a = step * static_cast<float>(i), lean = step * 0.5f;
        const std::array<Vec3, 4> q{on_barrel(a, r, y0), on_barrel(a + step, r, y0), on_barrel(a + step + lean, r, y1),
                                    on_barrel(a + lean, r, y1)};
        // The colours alternate by index, so the count must be even to close the ring: with 14
        // stripes the last is black and meets the yellow first one.
        m.face_outward(q, Vec3(0, (y0 + y1) * 0.5f, 0), i % 2 ? black : yellow);
    }
}

// A warning diamond on the barrel's side: black edge, yellow face, a black mark.
void diamond(MeshBuilder& m, float angle, float y) {
    // A frame standing on the barrel's side: out points away from the axis, along runs round the
    // barrel, up is vertical. All three have length 1, so the sizes below are plain distances.
    const Vec3 out(std::cos(angle), 0, std::sin(angle)), along(-std::sin(angle), 0, std::cos(angle)), up(0, 1, 0);
    const Vec3 inside(0, y, 0);
    auto layer = [&](float radius, float size, Vec4 color) {
        const Vec3 c = out * radius + up * y;
        const std::array<Vec3, 4> q{c + up * size, c + along * size, c - up * size, c - along * size};
        m.face_outward(q, inside, color);
    };
    const float r = HazardMeshes::barrel_radius;
    // Each layer stands 0.01 further out than the one before, so the yellow covers the middle of
    // the black and the mark lies over both. The plates are flat: only the vertical centre line is
    // this close to the round barrel, and the side corners stand further off.
    layer(r + 0.03f, 0.26f, black);
    layer(r + 0.04f, 0.19f, yellow);
    const Vec3 c = out * (r + 0.05f) + up * y;
    const std::array<Vec3, 4> bar{c + up * 0.12f + along * 0.03f, c + up * 0.12f - along * 0.03f,
                                  c - up * 0.02f - along * 0.03f, c - up * 0.02f + along * 0.03f};
    m.face_outward(bar, inside, black);
    const std::array<Vec3, 4> dot{c - up * 0.06f + along * 0.03f, c - up * 0.06f - along * 0.03f,
                                  c - up * 0.11f - along * 0.03f, c - up * 0.11f + along * 0.03f};
    m.face_outward(dot, inside, black);
}
}  // namespace

Mesh HazardMeshes::ramp(const RampSpec& r) {
    Mesh mesh;
    mesh.name = "ramp";
    MeshBuilder m(mesh);
    m.wedge(Mat4(1.0f), r.width, r.length, r.height, steel);
    const Deck deck(m, r);
    edge_stripes(deck, r);
    arrows(deck, r);
    lip(deck, r);
    side_stripes(m, deck, r);
    return mesh;
}

Mesh HazardMeshes::ramp_surface(const RampSpec& r) {
    const float w = r.width * 0.5f, l = r.length * 0.5f;
    // Carries the deck's slope on until it is kBuried below the road, so it still crosses y = 0 at
    // z = -length/2. With length 6 and height 1.5 the front lies at -3 - 0.1 x 6 / 1.5 = -3.4. The
    // height divides here and must be above zero.
    const float front = -l - kBuried * r.length / r.height;
    Mesh m;
    m.name = "ramp_surface";
    // Per side: the buried front edge, the buried foot of the back, the top of the back.
    for (float x : {-w, w})
        for (const Vec3 p : {Vec3(x, -kBuried, front), Vec3(x, -kBuried, l), Vec3(x, r.height, l)})
            m.add_vertex(Vertex{p, Vec3(0, 1, 0)});
    for (std::uint32_t k : {0u, 3u, 5u, 0u, 5u, 2u}) m.indices.push_back(k);
    return m;
}

MeshPtr HazardMeshes::barrel() {
    // Built on the first call and kept until the program ends; every caller gets the same mesh.
    static const MeshPtr mesh = [] {
        Mesh mesh;
        MeshBuilder m(mesh);
        const float r = barrel_radius, h = barrel_height;
        m.cylinder(place({0, 0, 0}), r, r, h, 14, barrel_red);
        for (float y : {0.0f, h * 0.14f, h * 0.86f, h - 0.06f})
            m.cylinder(place({0, y, 0}), r + 0.03f, r + 0.03f, 0.06f, 14, rim);
        // The parts are stacked so that they do not meet: the band ends at 1.3 x 0.34 = 0.442, the
        // diamonds reach from 0.494 to 1.014 and the upper hoop starts at 1.118.
        hazard_band(m, h * 0.2f, h * 0.34f, 14);
        // Three diamonds a third of a turn apart, so one is within 60 degrees of facing the viewer
        // from any side.
        for (float angle : {0.0f, kTau / 3, kTau * 2 / 3}) diamond(m, angle, h * 0.58f);
        m.cylinder(place({0.25f, h, 0.1f}), 0.08f, 0.08f, 0.05f, 6, rim);
        return share_named(std::move(mesh), "barrel");
    }();
    return mesh;
}

}  // namespace sl
