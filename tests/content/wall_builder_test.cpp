#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/centre_line.hpp"
#include "content/wall_builder.hpp"

using namespace sl;

namespace {
// A lap that climbs and falls, so the road's height changes along the walls.
const CentreLine& hilly_lap() {
    static const CentreLine line({{0, 0, 0}, {60, 4, 40}, {60, 9, 160}, {0, 3, 200}, {-60, 0, 160}, {-60, 2, 40}});
    return line;
}
}  // namespace

// A car flying in at an angle meets a block's side: every physics block stands
// a car's height above the drawn wall it covers, in every style.
TEST(WallBuilderTest, PhysicsBlocksStandACarsHeightAboveTheDrawnWall) {
    constexpr float car_height = 2.0f;
    for (const char* style : {"concrete", "tyres", "guardrail", "rock", "neon", "sandbag"}) {
        SCOPED_TRACE(style);
        WallSpec spec;
        const WallMeshes w = WallBuilder(hilly_lap(), 12.0f, spec, style).build();
        ASSERT_FALSE(w.blocks.empty());
        int covered = 0;
        std::vector<Vertex> drawn;
        for (const WallPiece& p : w.pieces) drawn.insert(drawn.end(), p.lit.vertices.begin(), p.lit.vertices.end());
        for (const Vertex& v : drawn) {
            for (const WallBlock& b : w.blocks) {
                const float yaw = b.yaw / 57.2957795f;
                const Vec3 d = v.position - b.centre;
                const float along = d.x * std::sin(yaw) + d.z * std::cos(yaw);
                const float across = d.x * std::cos(yaw) - d.z * std::sin(yaw);
                if (std::abs(along) > b.size.z * 0.5f || std::abs(across) > b.size.x * 0.5f) continue;
                ++covered;
                EXPECT_GE(b.centre.y + b.size.y * 0.5f, v.position.y + car_height);
            }
        }
        EXPECT_GT(covered, static_cast<int>(drawn.size()) / 2);  // the blocks lie over the drawn wall
    }
}

namespace {
// The nearest hit of a ray with any of the meshes, as a distance along the ray (-1: none).
float first_hit(const std::vector<const Mesh*>& meshes, Vec3 from, Vec3 dir) {
    float best = -1;
    for (const Mesh* m : meshes)
        for (std::size_t t = 0; t + 2 < m->indices.size(); t += 3) {
            const Vec3 a = m->vertices[m->indices[t]].position, b = m->vertices[m->indices[t + 1]].position,
                       c = m->vertices[m->indices[t + 2]].position;
            const Vec3 e1 = b - a, e2 = c - a, p = glm::cross(dir, e2);
            const float det = glm::dot(e1, p);
            if (std::abs(det) < 1e-9f) continue;
            const Vec3 q = from - a;
            const float u = glm::dot(q, p) / det, v = glm::dot(dir, glm::cross(q, e1)) / det;
            if (u < 0 || v < 0 || u + v > 1) continue;
            const float d = glm::dot(e2, glm::cross(q, e1)) / det;
            if (d > 0 && (best < 0 || d < best)) best = d;
        }
    return best;
}
}  // namespace

// Rays dropped onto the wall's top and cast across the road from its middle
// meet the shadow mesh and the far model where they meet the drawn wall,
// all round the lap, so a shadow falls where the wall stands. With a sun the
// shadow mesh keeps only the faces it lights, and costs half the
// drawn wall's triangles at most.
TEST(WallBuilderTest, ShadowAndFarMeshesHaveTheDrawnWallsShapeAllRoundTheLap) {
    const CentreLine& line = hilly_lap();
    const Vec3 sun = glm::normalize(Vec3(0.4f, 0.8f, -0.3f));
    for (const char* style : {"concrete", "tyres", "guardrail", "rock", "neon", "sandbag"})
        for (const Vec3 to_sun : {Vec3(0), sun}) {
            SCOPED_TRACE(std::string(style) + (to_sun == Vec3(0) ? " all faces" : " sunlit faces"));
            const WallSpec spec;
            const WallMeshes w = WallBuilder(line, 12.0f, spec, style, to_sun).build();
            std::vector<const Mesh*> lit, far, shadow;
            std::size_t lit_triangles = 0, shadow_triangles = 0;
            for (const WallPiece& p : w.pieces) {
                lit.push_back(&p.lit);
                far.push_back(p.far.indices.empty() ? &p.lit : &p.far);
                shadow.push_back(&p.shadow);
                lit_triangles += p.lit.triangle_count();
                shadow_triangles += p.shadow.triangle_count();
                for (std::size_t t = 0; to_sun != Vec3(0) && t + 2 < p.shadow.indices.size(); t += 3) {
                    const Vec3 a = p.shadow.vertices[p.shadow.indices[t]].position;
                    const Vec3 n = glm::cross(p.shadow.vertices[p.shadow.indices[t + 1]].position - a,
                                              p.shadow.vertices[p.shadow.indices[t + 2]].position - a);
                    ASSERT_GE(glm::dot(n, to_sun), 0.0f);
                }
            }
            ASSERT_GT(w.pieces.size(), 1u);
            if (to_sun != Vec3(0)) {
                EXPECT_LE(shadow_triangles * 2, lit_triangles);
            }
            for (float s = 0.3f; s < line.length(); s += 1.7f)
                for (float side : {-1.0f, 1.0f}) {
                    const TrackFrame f = line.at(s);
                    const Vec3 above = f.position + f.right * ((6.0f + WallBuilder::thickness * 0.5f) * side) + Vec3(0, 50, 0);
                    const float top = first_hit(lit, above, Vec3(0, -1, 0));
                    ASSERT_GT(top, 0) << s;
                    EXPECT_NEAR(first_hit(shadow, above, Vec3(0, -1, 0)), top, 0.03f) << s;
                    EXPECT_NEAR(first_hit(far, above, Vec3(0, -1, 0)), top, 0.03f) << s;
                    if (to_sun != Vec3(0)) continue;
                    const Vec3 middle = f.position + Vec3(0, spec.height * 0.5f, 0);
                    const float across = first_hit(lit, middle, f.right * side);
                    EXPECT_NEAR(first_hit(shadow, middle, f.right * side), across, 0.03f) << s;
                }
        }
}
