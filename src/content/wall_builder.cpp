#include "content/wall_builder.hpp"

#include <algorithm>
#include <cmath>

#include "content/centre_line.hpp"
#include "content/mesh_builder.hpp"

namespace sl {
namespace {
Vec4 rgb(float r, float g, float b) { return Vec4(r, g, b, 1); }
bool odd(int piece, int block) { return (piece / block) % 2 != 0; }

// Small steady roughness of rock walls along the road.
float rock_top(float s) { return 0.55f + 0.35f * std::sin(s * 0.37f) + 0.2f * std::sin(s * 1.13f + 1.7f); }
constexpr float rock_top_max = 0.55f + 0.35f + 0.2f;
}  // namespace

Vec4 WallBuilder::base_color() const {
    if (style_ == "rock") return rgb(0.45f, 0.3f, 0.22f);
    if (style_ == "neon") return rgb(0.12f, 0.12f, 0.16f);
    return rgb(0.55f, 0.54f, 0.52f);
}

std::vector<WallBuilder::Band> WallBuilder::bands() const {
    const float h = walls_.height;
    if (style_ == "tyres") {
        std::vector<Band> b;
        const int rows = std::max(2, static_cast<int>(h / 0.45f));
        const float row = h / static_cast<float>(rows);
        for (int i = 0; i < rows; ++i) {
            const float from = row * static_cast<float>(i);
            const bool top = i == rows - 1;
            b.push_back({from, from + row * 0.85f, top ? rgb(0.85f, 0.1f, 0.08f) : rgb(0.1f, 0.1f, 0.11f),
                         top ? rgb(0.95f, 0.95f, 0.95f) : rgb(0.14f, 0.14f, 0.15f), 1});
            b.push_back({from + row * 0.85f, from + row, rgb(0.03f, 0.03f, 0.03f), rgb(0.03f, 0.03f, 0.03f), 1});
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
        for (float y = 0; y < h - 0.01f; y += 0.32f)
            b.push_back({y, std::min(h, y + 0.32f), rgb(0.72f, 0.64f, 0.45f), rgb(0.66f, 0.58f, 0.4f), 1});
        return b;
    }
    // concrete: a darker foot, pale panels, a hazard cap
    return {{0, 0.25f, rgb(0.45f, 0.45f, 0.44f), rgb(0.45f, 0.45f, 0.44f), 2},
            {0.25f, h - 0.22f, rgb(0.78f, 0.77f, 0.74f), rgb(0.72f, 0.71f, 0.68f), 2},
            {h - 0.22f, h, rgb(0.92f, 0.7f, 0.08f), rgb(0.12f, 0.12f, 0.12f), 1}};
}

void WallBuilder::add_segment(WallMeshes& out, int piece, float s0, float s1, float side) const {
    MeshBuilder lit(out.lit), glow(out.glow);
    const TrackFrame f0 = line_.at(s0), f1 = line_.at(s1);
    const float inner = width_ * 0.5f, outer = inner + thickness;
    auto at = [&](const TrackFrame& f, float across, float y) {
        Vec3 p = f.position + f.right * (across * side);
        p.y = y;
        return p;
    };
    const float r0 = f0.position.y, r1 = f1.position.y;
    const float j0 = style_ == "rock" ? rock_top(s0) : 0.0f, j1 = style_ == "rock" ? rock_top(s1) : 0.0f;
    const float top0 = r0 + walls_.height + j0, top1 = r1 + walls_.height + j1;
    // The inner face looks at the road: from the ground to the road, then the bands.
    auto face_quad = [&](float across, float y0a, float y0b, float y1a, float y1b, Vec4 c) {
        const Vec3 a = at(f0, across, y0a), b = at(f0, across, y1a), cc = at(f1, across, y1b), d = at(f1, across, y0b);
        const Vec3 inside = at(f0, across + thickness * 0.5f * (across == inner ? 1.0f : -1.0f), (y0a + y1a) * 0.5f);
        const Vec3 q[4] = {a, b, cc, d};
        lit.face_outward(q, inside, c);
    };
    if (r0 > 0.05f || r1 > 0.05f) face_quad(inner, 0, 0, r0, r1, base_color());
    for (const Band& b : bands()) {
        const Vec4 c = odd(piece, b.block) ? b.b : b.a;
        const bool top = b.to >= walls_.height - 1e-3f;
        face_quad(inner, r0 + b.from, r1 + b.from, top ? top0 : r0 + b.to, top ? top1 : r1 + b.to, c);
    }
    face_quad(outer, 0, 0, top0, top1, base_color());
    const Vec3 cap[4] = {at(f0, inner, top0), at(f0, outer, top0), at(f1, outer, top1), at(f1, inner, top1)};
    lit.face_outward(cap, at(f0, (inner + outer) * 0.5f, 0), bands().back().a);

    if (style_ == "neon") {
        const Vec4 c = odd(piece, 3) ? Vec4(0.1f, 0.9f, 1, 1) : Vec4(1, 0.15f, 0.7f, 1);
        const float y = walls_.height - 0.12f, in = inner - 0.03f;
        const Vec3 strip[4] = {at(f0, in, r0 + y - 0.08f), at(f0, in, r0 + y + 0.08f), at(f1, in, r1 + y + 0.08f),
                               at(f1, in, r1 + y - 0.08f)};
        glow.face_outward(strip, at(f0, inner + 0.3f, r0 + y), c);
    }
    if (style_ == "guardrail") {  // a post at the start of every piece
        const Vec3 p = at(f0, inner - 0.1f, r0 + walls_.height * 0.5f);
        lit.box(place(p, {0, f0.yaw(), 0}, {0.2f, walls_.height, 0.2f}), rgb(0.35f, 0.36f, 0.38f));
    }
}

void WallBuilder::add_blocks(WallMeshes& out, float side) const {
    const int count = std::max(3, static_cast<int>(std::lround(line_.length() / block_length)));
    const float step = line_.length() / static_cast<float>(count);
    const float across = width_ * 0.5f + block_thickness * 0.5f;
    for (int i = 0; i < count; ++i) {
        const float s0 = step * static_cast<float>(i), s1 = s0 + step;
        const TrackFrame f0 = line_.at(s0), f1 = line_.at(s1);
        const Vec3 a = f0.position + f0.right * (across * side), b = f1.position + f1.right * (across * side);
        const float drawn = walls_.height + (style_ == "rock" ? rock_top_max : 0.0f);
        const float top = std::max(a.y, b.y) + drawn + block_rise;
        Vec3 d = b - a;
        d.y = 0;
        WallBlock w;
        w.centre = Vec3((a.x + b.x) * 0.5f, top * 0.5f, (a.z + b.z) * 0.5f);
        // A little longer than the chord so neighbouring blocks overlap in curves.
        w.size = Vec3(block_thickness, top, glm::length(d) + 1.0f);
        w.yaw = std::atan2(d.x, d.z) * 57.2957795f;
        out.blocks.push_back(w);
    }
}

WallMeshes WallBuilder::build() const {
    WallMeshes out;
    out.lit.name = "walls";
    out.glow.name = "wall_lights";
    const int segments = std::max(3, static_cast<int>(std::lround(line_.length() / segment)));
    const float step = line_.length() / static_cast<float>(segments);
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < segments; ++i)
            add_segment(out, i, step * static_cast<float>(i), step * static_cast<float>(i + 1), side);
        add_blocks(out, side);
    }
    return out;
}

std::vector<WallBlock> WallBuilder::blocks() const {
    WallMeshes out;
    for (float side : {-1.0f, 1.0f}) add_blocks(out, side);
    return std::move(out.blocks);
}

}  // namespace sl
