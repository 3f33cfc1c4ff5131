#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/bullet.hpp"
#include "platform/physics/square_lists.hpp"

namespace sl {

// The leaves of the broadphase's tree of still parts filed in a grid seen
// from above, so a short ray finds the parts its bounds reach without
// walking the tree. A leaf spread over very many squares is met by every
// ray instead.
class StillRayGrid {
public:
    struct Leaf {
        btVector3 lo, hi;  // the leaf's box in the tree
        const btBroadphaseProxy* proxy;
    };

    // Files the tree's leaves again.
    void build(const btDbvt& still);

    // Each leaf that may lie within lo..hi (seen from above), once. False,
    // visiting none, when the bounds reach too many squares.
    template <class Visit>
    bool each(const btVector3& lo, const btVector3& hi, Visit&& visit);

    // Squares a ray may reach before it walks the tree.
    static constexpr int max_squares = 16;
    static constexpr float square_size = 8;

private:
    std::vector<Leaf> leaves_;
    std::vector<std::int32_t> everywhere_;  // leaves over too many squares
    float x0_ = 0, z0_ = 0;
    int columns_ = 0, rows_ = 0;
    SquareLists squares_;
};

template <class Visit>
bool StillRayGrid::each(const btVector3& lo, const btVector3& hi, Visit&& visit) {
    const auto square = [](float v, float origin, int count) {
        const float at = (v - origin) / square_size;
        return at < 0 ? -1 : at >= static_cast<float>(count) ? count : static_cast<int>(at);
    };
    const int cx0 = std::max(square(lo.x(), x0_, columns_), 0), cx1 = std::min(square(hi.x(), x0_, columns_), columns_ - 1);
    const int cz0 = std::max(square(lo.z(), z0_, rows_), 0), cz1 = std::min(square(hi.z(), z0_, rows_), rows_ - 1);
    const bool any = cx0 <= cx1 && cz0 <= cz1;
    if (any && (cx1 - cx0 + 1) * (cz1 - cz0 + 1) > max_squares) return false;
    for (std::int32_t i : everywhere_) visit(leaves_[static_cast<std::size_t>(i)]);
    if (!any) return true;
    squares_.each(
        cx0, cx1, cz0, cz1, columns_, [](std::int32_t) { return true; },
        [&](std::int32_t i) { visit(leaves_[static_cast<std::size_t>(i)]); });
    return true;
}

}  // namespace sl
