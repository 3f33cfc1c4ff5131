/*
 * Checks half_level against a table of tiny images whose halved sizes and bytes were worked out by
 * hand. Sizes and bytes must match exactly, so a change in rounding or in edge handling shows up.
 */
#include "platform/render/mipmaps.hpp"

#include <gtest/gtest.h>

namespace sl {
namespace {

struct HalfCase {
    const char* what;
    int width, height, channels;
    // Channels are interleaved, row by row from the first, so the length must be width * height *
    // channels.
    std::vector<std::uint8_t> in;
    int out_width, out_height;
    std::vector<std::uint8_t> out;
};

// Halves round up: the first case's reds 0, 1, 2, 3 average 1.5 and give 2.
TEST(HalfLevel, AveragesEachTwoByTwoBlockRounded) {
    const HalfCase cases[] = {
        {"2x2 RGBA to one pixel", 2, 2, 4, {0, 10, 255, 1, 1, 10, 255, 2, 2, 11, 255, 2, 3, 11, 254, 2}, 1, 1,
         {2, 11, 255, 2}},
        {"4x2 single channel", 4, 2, 1, {0, 4, 100, 200, 8, 12, 100, 201}, 2, 1, {6, 150}},
        {"a column keeps its width of one", 1, 4, 1, {10, 20, 30, 41}, 1, 2, {15, 36}},
        {"a row keeps its height of one", 4, 1, 1, {10, 20, 30, 41}, 2, 1, {15, 36}},
        {"odd sizes drop the last row and column", 3, 3, 1, {4, 8, 99, 12, 16, 99, 99, 99, 99}, 1, 1, {10}},
        {"one pixel stays", 1, 1, 2, {7, 200}, 1, 1, {7, 200}},
    };
    for (const HalfCase& c : cases) {
        const MipLevel m = half_level(c.width, c.height, c.channels, c.in);
        EXPECT_EQ(m.width, c.out_width) << c.what;
        EXPECT_EQ(m.height, c.out_height) << c.what;
        EXPECT_EQ(m.bytes, c.out) << c.what;
    }
}

}  // namespace
}  // namespace sl
