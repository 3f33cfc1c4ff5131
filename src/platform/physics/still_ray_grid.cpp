/*
 * Flattens a Bullet bounding-volume tree into an array of leaves and files their indices by square
 * on the x/z plane. build() copies the leaves, sizes the grid over those of moderate extent, then
 * files each of these under the squares its box touches. Larger leaves go to everywhere_ instead,
 * which each() visits before the squares. Boxes are copied and proxy pointers borrowed, so build()
 * has to run again once the tree changes.
 */
#include "platform/physics/still_ray_grid.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sl {
namespace {
// A leaf over more squares than this is met by every ray.
constexpr int most_squares = 256;
}  // namespace

void StillRayGrid::build(const btDbvt& still) {
    leaves_.clear();
    everywhere_.clear();
    std::vector<const btDbvtNode*> stack;
    if (still.m_root) stack.push_back(still.m_root);
    while (!stack.empty()) {
        const btDbvtNode* n = stack.back();
        stack.pop_back();
        if (n->isleaf()) {
            leaves_.push_back({n->volume.Mins(), n->volume.Maxs(), static_cast<const btBroadphaseProxy*>(n->data)});
            continue;
        }
        stack.push_back(n->childs[1]);
        stack.push_back(n->childs[0]);
    }

    // The grid spans the leaves that are not too large for it.
    const auto squares_of = [](const Leaf& l) {
        // A span can touch one square more than its rounded-up length, hence the + 2. A 100 by 100
        // leaf gives 14.5 * 14.5 = 210 and is filed; 120 by 120 gives 17 * 17 = 289 and goes to
        // everywhere_.
        return (static_cast<double>(l.hi.x() - l.lo.x()) / square_size + 2) *
               (static_cast<double>(l.hi.z() - l.lo.z()) / square_size + 2);
    };
    float x1 = -std::numeric_limits<float>::infinity(), z1 = x1;
    x0_ = z0_ = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < leaves_.size(); ++i) {
        const Leaf& l = leaves_[i];
        if (squares_of(l) > most_squares) {
            everywhere_.push_back(static_cast<std::int32_t>(i));
            continue;
        }
        x0_ = std::min(x0_, l.lo.x()), z0_ = std::min(z0_, l.lo.z());
        x1 = std::max(x1, l.hi.x()), z1 = std::max(z1, l.hi.z());
    }
    // With no leaf to file, the bounds are still infinite and inverted. Zero columns then make
    // each() visit everywhere_ alone.
    if (!(x0_ <= x1 && z0_ <= z1)) {
        columns_ = rows_ = 0;
        squares_.file(0, leaves_.size(), {});
        return;
    }
    // The + 1 keeps the far edge inside: a span of 20 gives columns 0 to 2.
    columns_ = static_cast<int>((x1 - x0_) / square_size) + 1;
    rows_ = static_cast<int>((z1 - z0_) / square_size) + 1;
    std::vector<bool> everywhere(leaves_.size(), false);
    for (std::int32_t i : everywhere_) everywhere[static_cast<std::size_t>(i)] = true;
    std::vector<std::pair<std::int32_t, std::int32_t>> filing;  // square and leaf, in leaf order
    for (std::size_t i = 0; i < leaves_.size(); ++i) {
        if (everywhere[i]) continue;
        const Leaf& l = leaves_[i];
        const int c0 = static_cast<int>((l.lo.x() - x0_) / square_size), c1 = static_cast<int>((l.hi.x() - x0_) / square_size);
        const int r0 = static_cast<int>((l.lo.z() - z0_) / square_size), r1 = static_cast<int>((l.hi.z() - z0_) / square_size);
        for (int r = std::max(r0, 0); r <= std::min(r1, rows_ - 1); ++r)
            for (int c = std::max(c0, 0); c <= std::min(c1, columns_ - 1); ++c)
                filing.emplace_back(r * columns_ + c, static_cast<std::int32_t>(i));
    }
    squares_.file(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), leaves_.size(), filing);
}

}  // namespace sl
