/*
 * Checks clamped reads from the current profile, made through a real store in a temporary folder,
 * and rounding to two decimals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/clamped_read.hpp"
#include "foundation/gui_fixture.hpp"
#include "foundation/hundredths.hpp"

namespace sl {
namespace {

TEST(ClampedRead, KeepsAStoredNumberInsideTheRange) {
    testing_gui::TempProfile p;
    const struct {
        int stored, expected;
    } ints[] = {{-40, 0}, {0, 0}, {7, 7}, {19, 19}, {99, 19}};
    for (const auto& c : ints) {
        profile().set_int("upper_line", c.stored);
        EXPECT_EQ(clamped_int("upper_line", 0, 19), c.expected) << c.stored;
    }
    // A key that was never stored reads as the lower limit here.
    EXPECT_EQ(clamped_int("absent", 3, 9), 3);
    // NaN compares false with both limits, yet it must read as the lower one; infinity reads as
    // the upper.
    const struct {
        float stored, expected;
    } floats[] = {{-0.5f, 0}, {0.4f, 0.4f}, {1.7f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0},
                  {std::numeric_limits<float>::infinity(), 1}};
    for (const auto& c : floats) {
        profile().set_float("resolution", c.stored);
        EXPECT_EQ(clamped_float("resolution", 0, 1), c.expected) << c.stored;
    }
}

TEST(Hundredths, RoundsHalvesAwayFromZero) {
    // 0.125 is exact in binary, so 12.5 hundredths is a true half and goes to 13, not to the even
    // 12.
    const struct {
        float in, out;
    } cases[] = {{0, 0}, {0.5f, 0.5f}, {0.125f, 0.13f}, {-0.125f, -0.13f}, {0.454f, 0.45f},
                 {0.456f, 0.46f}, {0.999f, 1}, {0.004f, 0}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(round_to_hundredths(c.in), c.out) << c.in;
    EXPECT_TRUE(std::isnan(round_to_hundredths(std::numeric_limits<float>::quiet_NaN())));
}

}  // namespace
}  // namespace sl
