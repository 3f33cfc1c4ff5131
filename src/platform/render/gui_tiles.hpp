#pragma once
#include <cstdint>
#include <vector>

namespace sl {

// What changed in the GUI since the last frame, on a grid of square tiles.
// Each quad drawn is added with its screen bounds and a signature of what it
// draws (corners, uv, colour, texture); a tile's signature folds those of the
// quads over it in draw order, so a tile whose signature is the same as last
// frame's shows the same pixels.
class GuiTiles {
public:
    static constexpr int tile_size = 32;  // pixels

    // A run of tiles in one row: columns [first, last).
    struct Run {
        int row, first, last;
    };

    // A new frame of width × height pixels (a new size: every tile changed).
    void begin(int width, int height);
    void add(float x0, float y0, float x1, float y1, std::uint64_t signature);
    // Compares the frame with the last one.
    void finish();

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    bool changed(int column, int row) const { return changed_[index(column, row)] != 0; }
    // A quad's bounds over a changed tile.
    bool touches_changed(float x0, float y0, float x1, float y1) const;
    int changed_count() const { return changed_count_; }
    int covered_count() const { return covered_count_; }
    // Tiles that changed (including those that became empty) and tiles
    // something is drawn on, as runs along the rows.
    const std::vector<Run>& changed_runs() const { return changed_runs_; }
    const std::vector<Run>& covered_runs() const { return covered_runs_; }

private:
    int index(int column, int row) const { return row * columns_ + column; }
    // The tiles under [x0, x1) × [y0, y1), clamped to the grid; false when none.
    bool tile_range(float x0, float y0, float x1, float y1, int& c0, int& r0, int& c1, int& r1) const;
    static void runs_of(const std::vector<std::uint8_t>& flags, int columns, int rows, std::vector<Run>& out);

    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    bool resized_ = true;
    std::vector<std::uint64_t> signature_, last_signature_;
    std::vector<std::uint8_t> covered_, changed_;
    int changed_count_ = 0, covered_count_ = 0;
    std::vector<Run> changed_runs_, covered_runs_;
};

}  // namespace sl
