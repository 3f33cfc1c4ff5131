#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "content/centre_line.hpp"
#include "content/terrain_builder.hpp"
#include "content/theme_catalog.hpp"

using namespace sl;

namespace {
using Point = std::tuple<float, float, float>;

// Area of the triangles seen from above; each must face up.
float area_from_above(const Mesh& m) {
    float sum = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                   c = m.vertices[m.indices[t + 2]].position;
        const float up = glm::cross(b - a, c - a).y;
        EXPECT_GT(up, 0.0f);
        sum += up * 0.5f;
    }
    return sum;
}

// The vertices on the outline of the mesh's square, seen from above.
std::set<Point> outline(const Mesh& m) {
    Vec3 lo, hi;
    m.bounds(lo, hi);
    std::set<Point> out;
    for (const Vertex& v : m.vertices) {
        const Vec3 p = v.position;
        if (p.x == lo.x || p.x == hi.x || p.z == lo.z || p.z == hi.z) out.insert({p.x, p.y, p.z});
    }
    return out;
}
}  // namespace

// The ground comes in tiles that cover it once. A tile's far model covers
// the same square with fewer triangles, and keeps every vertex of the
// square's outline, so near and far tiles side by side meet without a crack
// in the hills as on the flat; it is drawn no nearer than the tiles' least
// far distance.
TEST(TerrainBuilderTest, TilesCoverTheGroundAndFarTilesMeetTheirNeighboursWithoutCracks) {
    const CentreLine line({{0, 0, 0}, {90, 0, 40}, {90, 0, 200}, {0, 0, 260}, {-90, 0, 200}, {-90, 0, 40}});
    for (const char* theme : {"grass", "canyon", "beach"}) {
        SCOPED_TRACE(theme);
        const TerrainBuilder terrain(line, *ThemeCatalog::find(theme));
        const std::vector<TerrainTile> tiles = terrain.ground();
        ASSERT_GT(tiles.size(), 4u);
        Vec3 lo(1e9f), hi(-1e9f);
        float area = 0;
        int with_far = 0;
        float highest = 0;
        for (const TerrainTile& t : tiles) {
            Vec3 a, b;
            t.near.bounds(a, b);
            lo = glm::min(lo, a);
            hi = glm::max(hi, b);
            const float near_area = area_from_above(t.near);
            EXPECT_NEAR(near_area, (b.x - a.x) * (b.z - a.z), 1.0f);
            area += near_area;
            if (t.far.indices.empty()) continue;
            ++with_far;
            highest = std::max({highest, std::abs(a.y), std::abs(b.y)});
            EXPECT_GE(t.far_from, TerrainBuilder::far_from);
            EXPECT_NEAR(area_from_above(t.far), near_area, 1.0f);
            EXPECT_LT(t.far.triangle_count() * 2, t.near.triangle_count());
            EXPECT_EQ(outline(t.far), outline(t.near));
        }
        EXPECT_NEAR(area, (hi.x - lo.x) * (hi.z - lo.z), 1e-3f * area);
        EXPECT_GT(with_far, 0);
        EXPECT_GT(highest, 1.0f);  // the outlines were compared over hills, not only flat ground
    }
}
