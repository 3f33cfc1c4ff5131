/*
 * Builds the walls on both sides of the road three times over: coloured meshes to draw, plain
 * meshes for the shadow map and solid blocks for the physics. build() cuts the lap into equal
 * segments and groups them into pieces; for each piece add_segment() draws every segment in a near
 * and a far version, and add_shadow() then covers the same stretch with as few faces as it can.
 * The style name picks colours and bands, and some styles add posts, light strips or a rough top.
 * The blocks come from a coarser division of the lap that does not depend on the pieces. Side is
 * -1 for left and 1 for right throughout.
 */
#include "content/wall_builder.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/centre_line.hpp"
#include "content/mesh_builder.hpp"

namespace sl {
namespace {
Vec4 rgb(float r, float g, float b) { return Vec4(r, g, b, 1); }
// Integer division groups the segments: with a block of 2, segments 0 and 1 are even, 2 and 3 odd.
bool odd(int piece, int block) { return (piece / block) % 2 != 0; }
const Vec4 post_color(0.35f, 0.36f, 0.38f, 1);

// Small steady roughness of rock walls along the road.
float rock_top(float s) { return 0.55f + 0.35f * std::sin(s * 0.37f) + 0.2f * std::sin(s * 1.13f + 1.7f); }
constexpr float rock_top_max = 0.55f + 0.35f + 0.2f;
}  // namespace

Vec4 WallBuilder::base_color() const {
    if (style_ == "rock") return rgb(0.45f, 0.3f, 0.22f);
    if (style_ == "neon") return rgb(0.12f, 0.12f, 0.16f);
    return rgb(0.55f, 0.54f, 0.52f);
}

// Bands run from the bottom up, each starting where the last one ended, and the final one ends at
// the wall's height; add_segment() relies on this when it merges bands and stretches the top one.
// The fixed limits need a height above 0.82 for the guardrail and 0.47 for concrete, which is also
// what an unknown style gets.
std::vector<WallBuilder::Band> WallBuilder::bands(bool far) const {
    const float h = walls_.height;
    if (style_ == "tyres") {
        std::vector<Band> b;
        // Whole rows are stretched to fill the height: a wall of 1.2 gets 2 rows of 0.6, seen from
        // near as 0.51 of tyre and 0.09 of gap.
        const int rows = std::max(2, static_cast<int>(h / 0.45f));
        const float row = h / static_cast<float>(rows);
        // From far away the dark gap under each row is thinner than a pixel.
        const float tyre = far ? row : row * 0.85f;
        for (int i = 0; i < rows; ++i) {
            const float from = row * static_cast<float>(i);
            const bool top = i == rows - 1;
            b.push_back({from, from + tyre, top ? rgb(0.85f, 0.1f, 0.08f) : rgb(0.1f, 0.1f, 0.11f),
                         top ? rgb(0.95f, 0.95f, 0.95f) : rgb(0.14f, 0.14f, 0.15f), 1});
            if (!far) b.push_back({from + tyre, from + row, rgb(0.03f, 0.03f, 0.03f), rgb(0.03f, 0.03f, 0.03f), 1});
        }
        return b;
    }
    if (style_ == "guardrail")
        return {{0, 0.5f, rgb(0.6f, 0.6f, 0.58f), rgb(0.6f, 0.6f, 0.58f), 2},
                {0.5f, 0.62f, rgb(0.3f, 0.32f, 0.34f), rgb(0.3f, 0.32f, 0.34f), 2},
                {0.62f, h - 0.2f, rgb(0.72f, 0.75f, 0.78f), rgb(0.66f, 0.69f, 0.72f), 2},
                {h - 0.2f, h, rgb(0.5f, 0.52f, 0.55f), rgb(0.5f, 0.52f, 0.55f), 2}};
    if (style_ == "rock")
        return {{0, h * 0.5f, rgb(0.5f, 0.32f, 0.22f), rgb(0.47f, 0.3f, 0.21f), 2},
                {h * 0.5f, h, rgb(0.58f, 0.38f, 0.26f), rgb(0.55f, 0.36f, 0.25f), 3}};
    if (style_ == "neon")
        return {{0, h - 0.25f, rgb(0.14f, 0.15f, 0.2f), rgb(0.17f, 0.18f, 0.24f), 2},
                {h - 0.25f, h, rgb(0.08f, 0.08f, 0.1f), rgb(0.08f, 0.08f, 0.1f), 2}};
    if (style_ == "sandbag") {
        std::vector<Band> b;
        // The last row is cut off at the top, and the 0.01 margin keeps rounding from adding a
        // sliver there. All rows share the same two colours, so add_segment() joins them into one
        // face.
        for (float y = 0; y < h - 0.01f; y += 0.32f)
            b.push_back({y, std::min(h, y + 0.32f), rgb(0.72f, 0.64f, 0.45f), rgb(0.66f, 0.58f, 0.4f), 1});
        return b;
    }
    // concrete: a darker foot, pale panels, a hazard cap
    return {{0, 0.25f, rgb(0.45f, 0.45f, 0.44f), rgb(0.45f, 0.45f, 0.44f), 2},
            {0.25f, h - 0.22f, rgb(0.78f, 0.77f, 0.74f), rgb(0.72f, 0.71f, 0.68f), 2},
            {h - 0.22f, h, rgb(0.92f, 0.7f, 0.08f), rgb(0.12f, 0.12f, 0.12f), 1}};
}

float WallBuilder::top_at(float s) const {
    return line_.at(s).position.y + walls_.height + (style_ == "rock" ? rock_top(s) : 0.0f);
}

// Called once for the near and once for the far model of each segment. Heights are absolute, from
// the ground at y = 0, with the road's height added at both ends so the wall follows slopes.
void WallBuilder::add_segment(WallPiece& out, int index, float s0, float s1, float side, bool far) const {
    MeshBuilder lit(far ? out.far : out.lit), glow(out.glow);
    const TrackFrame f0 = line_.at(s0), f1 = line_.at(s1);
    const float inner = width_ * 0.5f, outer = inner + thickness;
    auto at = [&](const TrackFrame& f, float across, float y) {
        Vec3 p = f.position + f.right * (across * side);
        p.y = y;
        return p;
    };
    const float r0 = f0.position.y, r1 = f1.position.y;
    const float top0 = top_at(s0), top1 = top_at(s1);
    // The inner face looks at the road: from the ground to the road, then the bands.
    auto face_quad = [&](float across, float y0a, float y0b, float y1a, float y1b, Vec4 c) {
        const Vec3 a = at(f0, across, y0a), b = at(f0, across, y1a), cc = at(f1, across, y1b), d = at(f1, across, y0b);
        // A point within the wall's thickness, behind the face being made. It tells face_outward()
        // which way to turn the quad, so the same corner order serves both faces and both sides of
        // the road. The comparison is exact because callers pass inner or outer unchanged.
        const Vec3 inside = at(f0, across + thickness * 0.5f * (across == inner ? 1.0f : -1.0f), (y0a + y1a) * 0.5f);
        const Vec3 q[4] = {a, b, cc, d};
        lit.face_outward(q, inside, c);
    };
    // On a raised road this fills the inner side between the ground and the road; at ground level
    // the face would have no height.
    if (r0 > 0.05f || r1 > 0.05f) face_quad(inner, 0, 0, r0, r1, base_color());
    // Neighbouring bands of one colour make one face.
    const std::vector<Band> all = bands(far);
    auto color_of = [&](const Band& b) { return odd(index, b.block) ? b.b : b.a; };
    for (std::size_t i = 0; i < all.size();) {
        const Vec4 c = color_of(all[i]);
        const float from = all[i].from;
        float to = all[i].to;
        for (++i; i < all.size() && color_of(all[i]) == c; ++i) to = all[i].to;
        // The face that reaches the wall's height is drawn up to top0 and top1 instead, which
        // closes the gap under the uneven top of rock. The small tolerance absorbs rounding in the
        // summed band limits.
        const bool up = to >= walls_.height - 1e-3f;
        face_quad(inner, r0 + from, r1 + from, up ? top0 : r0 + to, up ? top1 : r1 + to, c);
    }
    face_quad(outer, 0, 0, top0, top1, base_color());
    const Vec3 cap[4] = {at(f0, inner, top0), at(f0, outer, top0), at(f1, outer, top1), at(f1, inner, top1)};
    // The near bands give the colour for both models, so the cap does not change when the far one
    // takes over.
    lit.face_outward(cap, at(f0, (inner + outer) * 0.5f, 0), bands(false).back().a);

    // The glow mesh is shared by both calls for a segment, so the far call must skip the strip or
    // it would be added twice.
    if (style_ == "neon" && !far) {
        const Vec4 c = odd(index, 3) ? Vec4(0.1f, 0.9f, 1, 1) : Vec4(1, 0.15f, 0.7f, 1);
        // The strip sits 0.03 in front of the inner face, since in the same plane the two would
        // flicker.
        const float y = walls_.height - 0.12f, in = inner - 0.03f;
        const Vec3 strip[4] = {at(f0, in, r0 + y - 0.08f), at(f0, in, r0 + y + 0.08f), at(f1, in, r1 + y + 0.08f),
                               at(f1, in, r1 + y - 0.08f)};
        glow.face_outward(strip, at(f0, inner + 0.3f, r0 + y), c);
    }
    if (style_ == "guardrail") {  // a post at the start of every segment
        if (far) add_post_face(lit, f0, side);
        else add_post(lit, f0, side);
    }
}

// The post is 0.2 wide and its middle lies 0.1 towards the road, so its back touches the wall's
// inner face.
Vec3 WallBuilder::post_centre(const TrackFrame& f, float side) const {
    Vec3 p = f.position + f.right * ((width_ * 0.5f - 0.1f) * side);
    p.y = f.position.y + walls_.height * 0.5f;
    return p;
}

void WallBuilder::add_post(MeshBuilder& b, const TrackFrame& f, float side) const {
    b.box(place(post_centre(f, side), {0, f.yaw(), 0}, {0.2f, walls_.height, 0.2f}), post_color);
}

// The far model keeps one quad of the post's box, the one drivers on the road see.
void WallBuilder::add_post_face(MeshBuilder& b, const TrackFrame& f, float side) const {
    const Vec3 p = post_centre(f, side);
    const Vec3 face = p - f.right * (0.1f * side), along = f.forward * 0.1f, up(0, walls_.height * 0.5f, 0);
    const Vec3 q[4] = {face - along - up, face - along + up, face + along + up, face + along - up};
    b.face_outward(q, p, post_color);
}

// Merges segments greedily: a run starts at one boundary and grows for as long as all boundaries
// between its ends stay within the tolerance. A straight piece of 20 segments thus needs 3 quads
// instead of 60.
void WallBuilder::add_shadow(Mesh& out, int first, int last, float step, float side) const {
    MeshBuilder b(out);
    const float inner = width_ * 0.5f, outer = inner + thickness;
    // The wall's four long edges at segment boundary k.
    auto edges = [&](int k, std::array<Vec3, 4>& e) {
        const float s = step * static_cast<float>(k);
        const TrackFrame f = line_.at(s);
        const float t = top_at(s);
        int i = 0;
        // The order is inner foot, inner top, outer foot, outer top; the face corners below index
        // into it.
        for (float across : {inner, outer})
            for (float y : {0.0f, t}) {
                Vec3 p = f.position + f.right * (across * side);
                p.y = y;
                e[static_cast<std::size_t>(i++)] = p;
            }
    };
    auto near_chord = [&](const Vec3& p, const Vec3& a, const Vec3& c) {
        const Vec3 d = c - a;
        // Clamping measures to the chord itself and not to its extension, and the lower limit
        // avoids dividing by zero when both ends coincide.
        const float t = std::clamp(glm::dot(p - a, d) / std::max(1e-6f, glm::dot(d, d)), 0.0f, 1.0f);
        return glm::length(a + d * t - p) <= shadow_tolerance;
    };
    std::vector<std::array<Vec3, 4>> e(static_cast<std::size_t>(last - first + 1));
    for (int k = first; k <= last; ++k) edges(k, e[static_cast<std::size_t>(k - first)]);
    const Vec4 grey(0.5f, 0.5f, 0.5f, 1);
    for (int a = 0; a < last - first;) {
        // The longest run from a whose edges stay on the straight lines between its ends.
        int c = a + 1;
        for (int next = c + 1; next <= last - first; ++next) {
            bool straight = true;
            // Every boundary in between is tested again for each longer run, because moving the
            // end moves the whole chord.
            for (int k = a + 1; k < next && straight; ++k)
                for (std::size_t j = 0; j < 4 && straight; ++j)
                    straight = near_chord(e[static_cast<std::size_t>(k)][j], e[static_cast<std::size_t>(a)][j],
                                          e[static_cast<std::size_t>(next)][j]);
            if (!straight) break;
            c = next;
        }
        const auto& p = e[static_cast<std::size_t>(a)];
        const auto& q = e[static_cast<std::size_t>(c)];
        const Vec3 middle = (p[0] + p[3] + q[0] + q[3]) * 0.25f;
        const Vec3 in[4] = {p[0], p[1], q[1], q[0]}, out_face[4] = {p[2], p[3], q[3], q[2]}, cap[4] = {p[1], p[3], q[3], q[1]};
        b.face_outward(in, middle, grey);
        b.face_outward(out_face, middle, grey);
        b.face_outward(cap, middle, grey);
        a = c;
    }
    // Posts are separate boxes at every segment, so merged runs do not drop them.
    if (style_ == "guardrail")
        for (int k = first; k < last; ++k) add_post(b, line_.at(step * static_cast<float>(k)), side);
}

void WallBuilder::add_blocks(std::vector<WallBlock>& out, float side) const {
    const int count = std::max(3, static_cast<int>(std::lround(line_.length() / block_length)));
    const float step = line_.length() / static_cast<float>(count);
    // The block's inner face is level with the drawn wall's and all extra thickness goes outwards:
    // beside a road 20 wide it spans 10 to 13, the drawn wall 10 to 10.9.
    const float across = width_ * 0.5f + block_thickness * 0.5f;
    for (int i = 0; i < count; ++i) {
        const float s0 = step * static_cast<float>(i), s1 = s0 + step;
        const TrackFrame f0 = line_.at(s0), f1 = line_.at(s1);
        const Vec3 a = f0.position + f0.right * (across * side), b = f1.position + f1.right * (across * side);
        const float drawn = walls_.height + (style_ == "rock" ? rock_top_max : 0.0f);
        // Measured from the higher end and, for rock, from its greatest roughness, so the level
        // top of the block clears the drawn wall along a slope.
        const float top = std::max(a.y, b.y) + drawn + block_rise;
        Vec3 d = b - a;
        d.y = 0;
        WallBlock w;
        w.centre = Vec3((a.x + b.x) * 0.5f, top * 0.5f, (a.z + b.z) * 0.5f);
        // A little longer than the chord so neighbouring blocks overlap in curves.
        w.size = Vec3(block_thickness, top, glm::length(d) + 1.0f);
        // In degrees, 0 along +z and 90 along +x.
        w.yaw = std::atan2(d.x, d.z) * 57.2957795f;
        out.push_back(w);
    }
}

WallMeshes WallBuilder::build() const {
    WallMeshes out;
    // The count is rounded and the step adjusted so that the segments close the lap exactly: 1003
    // units give 251 segments of 3.996. At least 3 keep a very short lap from collapsing.
    const int segments = std::max(3, static_cast<int>(std::lround(line_.length() / segment)));
    const float step = line_.length() / static_cast<float>(segments);
    for (int first = 0; first < segments; first += segments_per_piece) {
        const int last = std::min(segments, first + segments_per_piece);
        WallPiece& piece = out.pieces.emplace_back();
        piece.lit.name = "walls";
        piece.far.name = "walls_far";
        piece.glow.name = "wall_lights";
        piece.shadow.name = "walls_shadow";
        for (float side : {-1.0f, 1.0f}) {
            for (int i = first; i < last; ++i)
                for (bool far : {false, true})
                    add_segment(piece, i, step * static_cast<float>(i), step * static_cast<float>(i + 1), side, far);
            add_shadow(piece.shadow, first, last, step, side);
        }
        // Only tyres and guardrail have a simpler far model; for the other styles both come out
        // equal and the copy is dropped.
        if (piece.far.triangle_count() >= piece.lit.triangle_count()) piece.far = Mesh{};
        if (to_sun_ != Vec3(0)) piece.shadow = faces_towards(piece.shadow, to_sun_);
    }
    out.blocks = blocks();
    return out;
}

std::vector<WallBlock> WallBuilder::blocks() const {
    std::vector<WallBlock> out;
    for (float side : {-1.0f, 1.0f}) add_blocks(out, side);
    return out;
}

}  // namespace sl
