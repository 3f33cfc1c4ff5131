/*
 * Checks base_button's layout, its reaction to a press, and a tuning rectangle that the arrow keys
 * change and Space logs. The tuning fields are fractions of the screen, separate from the button's
 * own x, y, width and height. make_button sets a scene's size and runs one frame, so the tests
 * start from a button already laid out.
 */
#include <gtest/gtest.h>

#include "foundation/base_button.hpp"
#include "gui_fixture.hpp"
#include "platform/gui/gui.hpp"

using namespace sl;
using sl::testing_gui::GuiFixture;

namespace {

class BaseButtonTest : public GuiFixture {
protected:
    base_button& make_button() {
        auto& b = make<base_button>("base");
        b.width = 100;  // as the scene sets them
        b.height = 51;
        frame();
        return b;
    }
    static void set_tuning(base_button& b, float tx, float ty, float tw, float th) {
        b.test_x = tx;
        b.test_y = ty;
        b.test_width = tw;
        b.test_height = th;
    }
};

TEST_F(BaseButtonTest, CentresWithTheSceneSizeThenTakesAFifthByAnEighth) {
    // Odd sizes expose the whole-number division: 1001 / 2 gives 500 and 503 / 2 gives 251. The
    // position comes from the scene's 100 by 51, and only then does the size become 1001 / 5 = 200
    // by 503 / 8 = 62.
    e.screen.width = 1001;
    e.screen.height = 503;
    auto& b = make_button();
    EXPECT_FLOAT_EQ(b.x, 500 - 50);
    EXPECT_FLOAT_EQ(b.y, 251 - 25.5f);
    EXPECT_FLOAT_EQ(b.width, 200);
    EXPECT_FLOAT_EQ(b.height, 62);
    EXPECT_FLOAT_EQ(b.mask_x, b.x);
    EXPECT_FLOAT_EQ(b.mask_y, b.y);
    EXPECT_FLOAT_EQ(b.mask_width, 200);
    EXPECT_FLOAT_EQ(b.mask_height, 62);
}

TEST_F(BaseButtonTest, PressWritesItsLine) {
    auto& b = make_button();
    frames(4);
    touch(1, b.x + 10, b.y + 10, TouchPhase::Began);
    frame();
    EXPECT_TRUE(Log::contains("!!!!!!!!!!!!!!!!!!"));
    EXPECT_TRUE(Log::contains("pressed"));
}

TEST_F(BaseButtonTest, ArrowsMoveAndShiftArrowsSizeTheTuningRectangle) {
    auto& b = make_button();
    set_tuning(b, 0.5f, 0.5f, 0.2f, 0.1f);
    e.input.press(Key::Right);
    e.input.press(Key::Up);
    // Each frame moves a held direction by 0.002, so three frames make 0.006. Up lowers y, as y
    // grows downwards.
    frames(3);
    EXPECT_NEAR(b.test_x, 0.506f, 1e-6);
    EXPECT_NEAR(b.test_y, 0.494f, 1e-6);
    EXPECT_NEAR(b.test_width, 0.2f, 1e-6);

    e.input.release(Key::Right);
    e.input.release(Key::Up);
    e.input.press(Key::LeftShift);
    e.input.press(Key::Left);
    e.input.press(Key::Down);
    // Two frames change each size by 0.004: Left narrows and Down makes taller.
    frames(2);
    EXPECT_NEAR(b.test_width, 0.196f, 1e-6);
    EXPECT_NEAR(b.test_height, 0.104f, 1e-6);
    EXPECT_NEAR(b.test_x, 0.506f, 1e-6) << "Shift sizes, it does not move";
}

TEST_F(BaseButtonTest, SpaceLogsTheRectangleAsFormulas) {
    auto& b = make_button();
    set_tuning(b, 0.25f, 0.4f, 0.125f, 0.3f);
    frame();
    EXPECT_FALSE(Log::contains("W * 0.25"));
    e.input.press(Key::Space);
    frame();
    const auto& lines = Log::captured();
    ASSERT_GE(lines.size(), 4u);
    // Only the last four lines count, since others may have been logged before them.
    const std::vector<std::string> last(lines.end() - 4, lines.end());
    EXPECT_EQ(last, (std::vector<std::string>{"x = W * 0.25", "y = H * 0.4", "width = W * 0.125", "height = H * 0.3"}));
}

TEST_F(BaseButtonTest, DrawsInTheTuningRectangleWithoutPressedLook) {
    auto& b = make_button();
    set_tuning(b, 0.1f, 0.2f, 0.3f, 0.4f);
    frames(4);
    point(b.x + 5, b.y + 5);
    click();
    frame();
    // Makes sure the button really is in its enlarged pressed state; otherwise the identity matrix
    // below would prove nothing.
    ASSERT_FLOAT_EQ(b.scale, 1.1f);
    const auto draws = drawn_with("ui/button_base");
    ASSERT_EQ(draws.size(), 1u);
    // The fractions times a 1000 by 500 screen: 0.1 and 0.3 of the width, 0.2 and 0.4 of the
    // height.
    EXPECT_FLOAT_EQ(draws[0]->rect.x, 100);
    EXPECT_FLOAT_EQ(draws[0]->rect.y, 100);
    EXPECT_FLOAT_EQ(draws[0]->rect.width, 300);
    EXPECT_FLOAT_EQ(draws[0]->rect.height, 200);
    EXPECT_TRUE(draws[0]->matrix.is_identity());
}

}  // namespace
