#include <gtest/gtest.h>

#include <cmath>
#include <string>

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
        for (const Vertex& v : w.lit.vertices) {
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
        EXPECT_GT(covered, static_cast<int>(w.lit.vertices.size()) / 2);  // the blocks lie over the drawn wall
    }
}
