#pragma once
#include <cstdint>
#include <functional>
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
    void for_each_near(Vec2 p, float radius, const std::function<void(std::size_t)>& f) const;

private:
    std::int64_t key(int cx, int cz) const { return (static_cast<std::int64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cz); }
    int cell_of(float v) const;

    const CentreLine& line_;
    float cell_;
    std::unordered_map<std::int64_t, std::vector<std::size_t>> cells_;
};

}  // namespace sl
