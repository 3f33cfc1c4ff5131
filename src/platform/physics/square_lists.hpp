#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace sl {

// Items filed in the squares of a grid, each square's list in the order the
// items were filed, and a walk over a block of squares that meets each item
// once (a ray over many squares meets an item filed in several of them).
class SquareLists {
public:
    // Files `items` items by (square, item) pairs of a grid of `squares`
    // squares; the pairs in item order give each square's list in item order.
    void file(std::size_t squares, std::size_t items, const std::vector<std::pair<std::int32_t, std::int32_t>>& filing) {
        starts_.assign(squares + 1, 0);
        for (const auto& f : filing) ++starts_[static_cast<std::size_t>(f.first) + 1];
        for (std::size_t s = 1; s < starts_.size(); ++s) starts_[s] += starts_[s - 1];
        filed_.resize(filing.size());
        std::vector<std::int32_t> next(starts_.begin(), starts_.end() - 1);
        for (const auto& f : filing) filed_[static_cast<std::size_t>(next[static_cast<std::size_t>(f.first)]++)] = f.second;
        seen_.assign(items, 0);
        stamp_ = 0;
    }

    // Each item filed in columns x0..x1 of rows z0..z1 (all within a grid
    // `columns` wide) that `wanted` passes, once, row by row and in filing
    // order within a square. `wanted` is asked before an item is marked as
    // met, so it may be asked of an item more than once.
    template <class Wanted, class Visit>
    void each(int x0, int x1, int z0, int z1, int columns, Wanted&& wanted, Visit&& visit) const {
        const bool one_square = x0 == x1 && z0 == z1;
        if (!one_square && ++stamp_ == 0) {
            std::fill(seen_.begin(), seen_.end(), 0);
            stamp_ = 1;
        }
        for (int z = z0; z <= z1; ++z) {
            const std::size_t row = static_cast<std::size_t>(z) * static_cast<std::size_t>(columns);
            const std::int32_t* at = filed_.data() + starts_[row + static_cast<std::size_t>(x0)];
            const std::int32_t* end = filed_.data() + starts_[row + static_cast<std::size_t>(x1) + 1];
            for (; at != end; ++at) {
                if (!wanted(*at)) continue;
                if (!one_square) {
                    std::uint32_t& seen = seen_[static_cast<std::size_t>(*at)];
                    if (seen == stamp_) continue;
                    seen = stamp_;
                }
                visit(*at);
            }
        }
    }

private:
    std::vector<std::int32_t> starts_;  // per square, into filed_; one more at the end
    std::vector<std::int32_t> filed_;   // item numbers
    // The walk that last met each item.
    mutable std::vector<std::uint32_t> seen_;
    mutable std::uint32_t stamp_ = 0;
};

}  // namespace sl
