// Which edges of a mesh a resting box may pass without touching them.
#include <gtest/gtest.h>

#include "platform/physics/mesh_edges.hpp"

namespace sl {
namespace {

// Two triangles sharing the edge from (0, 0, 0) to (0, 0, 1) (edge 0 of
// each): the first lies flat on x <= 0, the second rises (or falls) from
// the edge towards x = 1 by `rise`. Both are wound to face up.
MeshEdges folded(float rise) {
    const std::vector<float> xyz = {0, 0, 1, 0, 0, 0, -1, 0, 0,     // the first
                                    0, 0, 0, 0, 0, 1, 1, rise, 0};  // the second, its own copies of the edge's ends
    return MeshEdges(xyz, {0, 1, 2, 3, 4, 5});
}

TEST(MeshEdges, AnEdgeIsSmoothWhereTheSurfaceRunsOnFlatOrIntoAHollow) {
    struct Case {
        const char* what;
        float rise;
        bool from_above, from_below;
    };
    const Case cases[] = {
        {"flat", 0, true, true},
        {"a hollow seen from above, a ridge from below", 0.2f, true, false},
        {"a ridge seen from above", -0.2f, false, true},
        {"a ridge too shallow to matter", -0.01f, true, true},
    };
    for (const Case& k : cases) {
        const MeshEdges edges = folded(k.rise);
        ASSERT_EQ(edges.triangles(), 2u);
        for (int t = 0; t < 2; ++t) {
            EXPECT_EQ((edges.smooth(t, true) & 1u) != 0, k.from_above) << k.what << ", triangle " << t;
            EXPECT_EQ((edges.smooth(t, false) & 1u) != 0, k.from_below) << k.what << ", triangle " << t;
            EXPECT_EQ(edges.smooth(t, true) & 6u, 0u) << "open edges are never smooth";
            EXPECT_EQ(edges.smooth(t, false) & 6u, 0u) << "open edges are never smooth";
        }
    }
}

}  // namespace
}  // namespace sl
