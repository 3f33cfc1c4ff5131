/*
 * Checks that text is scaled by screen size over reference size about a pivot, on top of the
 * matrix already set, and that a zero reference leaves it unscaled with a log entry.
 */
#include <gtest/gtest.h>

#include "foundation/text_size.hpp"
#include "platform/core/log.hpp"
#include "platform/gui/gui.hpp"

using namespace sl;

TEST(TextSize, ScalesByScreenOverReferenceAboutThePivot) {
    Gui g;
    g.rotate_about_pivot(90, 0, 0);  // combines with what is there
    const Mat2D before = g.matrix;
    scale_text(g, 540, 27, 10, 20);
    // 540 / 27 = 20 on both axes; before stands on the right, so the scaling comes after the
    // rotation.
    const Mat2D expected = Mat2D::scale_about(20, 20, 10, 20) * before;
    EXPECT_FLOAT_EQ(g.matrix.a, expected.a);
    EXPECT_FLOAT_EQ(g.matrix.c, expected.c);
    EXPECT_FLOAT_EQ(g.matrix.tx, expected.tx);
    EXPECT_FLOAT_EQ(g.matrix.ty, expected.ty);
}

TEST(TextSize, ReferenceSizeZeroDrawsUnscaledAndSaysSo) {
    Log::set_echo(false);
    Log::clear_capture();
    Gui g;
    scale_text(g, 540, 0, 10, 20);
    EXPECT_TRUE(g.matrix.is_identity());
    EXPECT_TRUE(Log::contains("reference size"));
    Log::set_echo(true);
}
