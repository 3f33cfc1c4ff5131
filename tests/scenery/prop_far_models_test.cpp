// The props' coarse models for far away: fewer faces, the same place and size.
#include <gtest/gtest.h>

#include <string>

#include "content/prop_library.hpp"

using namespace sl;

namespace {
void bounds(const Mesh& m, Vec3& lo, Vec3& hi) {
    // The box starts inside out so that the first vertex replaces both corners. A mesh with no
    // vertices would leave it that way, with lo above hi.
    lo = Vec3(1e9f);
    hi = Vec3(-1e9f);
    for (const Vertex& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
}
}  // namespace

TEST(PropFarModels, RoundPropsHaveACoarserModelInTheSameBoxAndTheOthersNone) {
    struct Case {
        const char* kind;
        bool has_far;
        // Compared through index counts, which have the same ratio as face counts: at 0.3, a full
        // model of 3000 indices allows 900.
        float most_faces;  // of the full model's
    };
    const Case cases[] = {{"pine", true, 0.3f}, {"tree", true, 0.6f}, {"bush", true, 0.95f},
                          {"container", true, 0.3f}, {"tyre_stack", true, 0.7f},
                          {"rock", false, 1}, {"cabin", false, 1}};
    for (const Case& c : cases)
        for (int v = 0; v < PropLibrary::variants(c.kind); ++v) {
            SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(v));
            const PropMeshes& m = PropLibrary::meshes(c.kind, v);
            ASSERT_TRUE(m.lit);
            ASSERT_EQ(bool(m.far), c.has_far);
            // Kinds without a far model end here, so their limit of 1 is not used.
            if (!m.far) continue;
            EXPECT_LE(float(m.far->indices.size()), c.most_faces * float(m.lit->indices.size()));
            Vec3 lo, hi, far_lo, far_hi;
            bounds(*m.lit, lo, hi);
            bounds(*m.far, far_lo, far_hi);
            // The full model's diagonal sets the tolerance. A 3 by 4 by 12 box has a diagonal of
            // 13, so either corner may shift by less than 2.6.
            const float size = glm::length(hi - lo);
            EXPECT_LT(glm::length(far_lo - lo), 0.2f * size);
            EXPECT_LT(glm::length(far_hi - hi), 0.2f * size);
        }
}
