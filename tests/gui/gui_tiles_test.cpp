// The GUI's tiles: which changed since the last frame, and which show anything.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/gui_tiles.hpp"

namespace sl {
namespace {

// The quads below are placed in multiples of the tile size, so the expected rows and columns can
// be read straight from the coordinates.
constexpr int T = GuiTiles::tile_size;

struct Quad {
    float x0, y0, x1, y1;
    std::uint64_t signature;
};

// Runs one whole begin, add, finish cycle. Calling it again on the same object makes the earlier
// call the frame that changes are measured against.
void frame(GuiTiles& tiles, const std::vector<Quad>& quads, int width = 10 * T, int height = 4 * T) {
    tiles.begin(width, height);
    for (const Quad& q : quads) tiles.add(q.x0, q.y0, q.x1, q.y1, q.signature);
    tiles.finish();
}

std::vector<std::vector<int>> runs(const std::vector<GuiTiles::Run>& rs) {
    std::vector<std::vector<int>> out;
    for (const GuiTiles::Run& r : rs) out.push_back({r.row, r.first, r.last});
    return out;
}

TEST(GuiTiles, TheFirstFrameAndANewSizeChangeEveryTile) {
    GuiTiles tiles;
    frame(tiles, {{0, 0, 10, 10, 1}});
    EXPECT_EQ(tiles.columns(), 10);
    EXPECT_EQ(tiles.rows(), 4);
    EXPECT_EQ(tiles.changed_count(), 40);
    frame(tiles, {{0, 0, 10, 10, 1}});
    EXPECT_EQ(tiles.changed_count(), 0);
    EXPECT_EQ(tiles.covered_count(), 1);
    // One pixel past ten tiles opens an eleventh column. The new size drops the comparison with
    // the last frame, so all 11 x 4 = 44 tiles count as changed.
    frame(tiles, {{0, 0, 10, 10, 1}}, 10 * T + 1, 4 * T);  // a partial column more
    EXPECT_EQ(tiles.columns(), 11);
    EXPECT_EQ(tiles.changed_count(), 44);
}

TEST(GuiTiles, AMovedQuadChangesTheTilesItLeftAndEntered) {
    GuiTiles tiles;
    const Quad still{0, 0, 3 * T, T, 7};  // three tiles of row 0
    frame(tiles, {still, {T * 5 + 2, T + 2, T * 5 + 9, T + 9, 9}});
    frame(tiles, {still, {T * 5 + 2, T + 2, T * 5 + 9, T + 9, 9}});
    EXPECT_EQ(tiles.changed_count(), 0);
    // The old place was column 5 of row 1; the new one spans columns 7 and 8 of row 2. A run's end
    // is exclusive, hence {1, 5, 6} and {2, 7, 9}.
    frame(tiles, {still, {T * 7 + 2, T * 2 + 2, T * 8 + 9, T * 2 + 9, 10}});
    EXPECT_EQ(runs(tiles.changed_runs()), (std::vector<std::vector<int>>{{1, 5, 6}, {2, 7, 9}}));
    EXPECT_EQ(runs(tiles.covered_runs()), (std::vector<std::vector<int>>{{0, 0, 3}, {2, 7, 9}}));
    EXPECT_FALSE(tiles.touches_changed(still.x0, still.y0, still.x1, still.y1));
    // The probe starts in column 4 and reaches one pixel into column 5 of row 1, the tile the quad
    // left.
    EXPECT_TRUE(tiles.touches_changed(T * 4, T, T * 5 + 1, T + 1));
}

TEST(GuiTiles, TheSameQuadsInAnotherOrderOrOffScreenCountRight) {
    GuiTiles tiles;
    const Quad a{0, 0, 10, 10, 1}, b{5, 5, 20, 20, 2};
    frame(tiles, {a, b});
    frame(tiles, {b, a});  // blends the other way round
    EXPECT_EQ(tiles.changed_count(), 1);
    frame(tiles, {b, a, {-50, -50, -1, -1, 3}, {0, 0, 0, 0, 4}});  // off the screen, empty
    EXPECT_EQ(tiles.changed_count(), 0);
    // The quad is clipped to the grid, which leaves just its first pixel, in row 3, column 9.
    frame(tiles, {b, a, {10 * T - 1, 4 * T - 1, 20 * T, 20 * T, 5}});  // over the far corner
    EXPECT_EQ(runs(tiles.changed_runs()), (std::vector<std::vector<int>>{{3, 9, 10}}));
}

}  // namespace
}  // namespace sl
