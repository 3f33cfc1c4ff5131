#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/math.hpp"

namespace sl {

class CentreLine;

// The centre line's samples bucketed in square cells of the ground plane,
// for "how far is this point from the road" questions.
class CentreLineGrid {
public:
    struct Nearest {
        float distance = 1e30f;  // in the ground plane
        std::size_t index = 0;   // sample index
    };

    CentreLineGrid(const CentreLine& line, float cell = 16.0f);

    // The closest sample within `radius` (distance 1e30 when none is).
    Nearest nearest(Vec2 p, float radius) const;
    // Every sample index within `radius` of p (unordered).
    template <class F>
    void for_each_near(Vec2 p, float radius, F&& f) const {
        const int x0 = cell_of(p.x - radius), x1 = cell_of(p.x + radius);
        const int z0 = cell_of(p.y - radius), z1 = cell_of(p.y + radius);
        const float r2 = radius * radius;
        for (int cx = x0; cx <= x1; ++cx)
            for (int cz = z0; cz <= z1; ++cz) {
                auto it = cells_.find(key(cx, cz));
                if (it == cells_.end()) continue;
                for (std::size_t i : it->second) {
                    const Vec3& q = samples_[i];
                    const float dx = q.x - p.x, dz = q.z - p.y;
                    if (dx * dx + dz * dz <= r2) f(i);
                }
            }
    }

private:
    std::int64_t key(int cx, int cz) const { return (static_cast<std::int64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cz); }
    int cell_of(float v) const;

    const Vec3* samples_;  // the line's, which outlives the grid
    float cell_;
    std::unordered_map<std::int64_t, std::vector<std::size_t>> cells_;
};

}  // namespace sl
