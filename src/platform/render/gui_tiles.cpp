/*
 * Compares each frame's GUI with the one before, tile by tile, so that only what differs has to be
 * drawn again. A frame runs begin(), then add() for its quads in draw order, then finish(); the
 * changed flags, counts and runs describe the new frame only after finish(). add() and
 * touches_changed() both go through tile_range(), so a quad is tested against the same tiles its
 * signature was folded into.
 */
#include "platform/render/gui_tiles.hpp"

#include <algorithm>
#include <cmath>

namespace sl {

void GuiTiles::begin(int width, int height) {
    if (width != width_ || height != height_) {
        width_ = std::max(0, width);
        height_ = std::max(0, height);
        // Rounds up so a partial tile at the edge counts: 100 pixels give (100 + 31) / 32 = 4
        // columns.
        columns_ = (width_ + tile_size - 1) / tile_size;
        rows_ = (height_ + tile_size - 1) / tile_size;
        resized_ = true;
    }
    const std::size_t n = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    last_signature_.swap(signature_);
    signature_.assign(n, 0);
    covered_.assign(n, 0);
    changed_.assign(n, 0);
}

bool GuiTiles::tile_range(float x0, float y0, float x1, float y1, int& c0, int& r0, int& c1, int& r1) const {
    // The negated form also turns away NaN bounds, since each comparison with NaN is false.
    if (!(x1 > 0 && y1 > 0 && x0 < static_cast<float>(width_) && y0 < static_cast<float>(height_)) || x1 <= x0 ||
        y1 <= y0)
        return false;
    const auto cell = [](float v, int count) {
        return std::clamp(static_cast<int>(std::floor(v / tile_size)), 0, count - 1);
    };
    // Pixels are covered where their centres are: one ending on a tile's edge stays out of it.
    c0 = cell(x0, columns_);
    r0 = cell(y0, rows_);
    // A quad ending at x1 = 64 gives floor(63.5 / 32) = 1, not column 2; the max keeps a very thin
    // quad on its first column.
    c1 = std::max(c0, cell(x1 - 0.5f, columns_));
    r1 = std::max(r0, cell(y1 - 0.5f, rows_));
    return true;
}

void GuiTiles::add(float x0, float y0, float x1, float y1, std::uint64_t signature) {
    int c0, r0, c1, r1;
    if (!tile_range(x0, y0, x1, y1, c0, r0, c1, r1)) return;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const int i = index(c, r);
            // Order matters: the same quads drawn the other way round blend differently.
            std::uint64_t& s = signature_[static_cast<std::size_t>(i)];
            // The added constant moves an empty tile off 0 even when the quad's signature is 0.
            s = (s ^ signature) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
            covered_[static_cast<std::size_t>(i)] = 1;
        }
}

void GuiTiles::finish() {
    changed_count_ = covered_count_ = 0;
    for (std::size_t i = 0; i < signature_.size(); ++i) {
        // resized_ is tested first because after a resize last_signature_ may be shorter than
        // signature_.
        const bool changed = resized_ || signature_[i] != last_signature_[i];
        changed_[i] = changed ? 1 : 0;
        changed_count_ += changed ? 1 : 0;
        covered_count_ += covered_[i];
    }
    resized_ = false;
    runs_of(changed_, columns_, rows_, changed_runs_);
    runs_of(covered_, columns_, rows_, covered_runs_);
}

bool GuiTiles::touches_changed(float x0, float y0, float x1, float y1) const {
    int c0, r0, c1, r1;
    if (!tile_range(x0, y0, x1, y1, c0, r0, c1, r1)) return false;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (changed_[static_cast<std::size_t>(index(c, r))]) return true;
    return false;
}

void GuiTiles::runs_of(const std::vector<std::uint8_t>& flags, int columns, int rows, std::vector<Run>& out) {
    out.clear();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns;) {
            if (!flags[static_cast<std::size_t>(r * columns + c)]) {
                ++c;
                continue;
            }
            // Flags 0 1 1 0 1 become the runs [1, 3) and [4, 5).
            const int first = c;
            while (c < columns && flags[static_cast<std::size_t>(r * columns + c)]) ++c;
            out.push_back({r, first, c});
        }
}

}  // namespace sl
