#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/gui.hpp"

namespace sl {
namespace {

TEST(GuiRecorder, LowerDepthDrawsOnTopAndCreationOrderHoldsWithinADepth) {
    Gui gui;
    gui.begin_frame(960, 540);
    const std::vector<std::pair<int, const char*>> drawn = {
        {0, "a"}, {2000, "b"}, {-1000, "c"}, {0, "d"}, {2000, "e"}, {-1000, "f"}};
    for (const auto& [depth, name] : drawn) {
        gui.begin_script();
        gui.depth = depth;
        gui.draw_texture(Rect{0, 0, 10, 10}, Texture(name));
    }
    std::string order;
    for (const GuiCommand* c : gui.draw_order()) order += c->texture.name;
    EXPECT_EQ(order, "beadcf");  // back to front
}

TEST(GuiRecorder, EachScriptStartsWithIdentityWhiteAndDepthZero) {
    Gui gui;
    gui.begin_frame(960, 540);
    gui.depth = 7;
    gui.color = Color{1, 1, 1, 0.5f};
    gui.rotate_about_pivot(30, 10, 10);
    gui.begin_script();
    gui.label(Rect{0, 0, 10, 10}, "x", TextStyle{});
    const GuiCommand& c = gui.commands().back();
    EXPECT_EQ(c.depth, 0);
    EXPECT_EQ(c.tint, Color{});
    EXPECT_TRUE(c.matrix.is_identity());
}

struct Point {
    float x, y;
};
Point apply(const Mat2D& m, Point p) {
    Point o;
    m.apply(p.x, p.y, o.x, o.y);
    return o;
}

TEST(GuiRecorder, ScaleAndRotateKeepTheirPivot) {
    Gui gui;
    gui.scale_about_pivot(2, 3, 100, 50);
    Point p = apply(gui.matrix, {100, 50});
    EXPECT_FLOAT_EQ(p.x, 100);
    EXPECT_FLOAT_EQ(p.y, 50);
    p = apply(gui.matrix, {110, 60});
    EXPECT_FLOAT_EQ(p.x, 120);
    EXPECT_FLOAT_EQ(p.y, 80);

    gui.reset_matrix();
    gui.rotate_about_pivot(90, 100, 50);  // y points down: a positive angle turns clockwise on screen
    p = apply(gui.matrix, {110, 50});
    EXPECT_NEAR(p.x, 100, 1e-4);
    EXPECT_NEAR(p.y, 60, 1e-4);
}

TEST(GuiRecorder, AnOperationAppliesAfterTheCurrentMatrixInScreenSpace) {
    // Rotating a quarter turn, then scaling x by 2: the stretch is along the
    // screen's x axis, not along the rotated picture's own axis.
    Gui gui;
    gui.rotate_about_pivot(90, 0, 0);
    gui.scale_about_pivot(2, 1, 0, 0);
    Point a = apply(gui.matrix, {1, 0});  // rotates onto the y axis: not stretched
    EXPECT_NEAR(a.x, 0, 1e-4);
    EXPECT_NEAR(a.y, 1, 1e-4);
    Point b = apply(gui.matrix, {0, 1});  // rotates onto the x axis: stretched
    EXPECT_NEAR(b.x, -2, 1e-4);
    EXPECT_NEAR(b.y, 0, 1e-4);
}

TEST(GuiRecorder, ShadowedLabelDrawsTheShadowFirstMovedByThreePixels) {
    Gui gui;
    TextStyle main, shadow;
    shadow.color = Color{0, 0, 0, 1};
    gui.shadowed_label(Rect{10, 20, 100, 30}, "$1,000", main, shadow);
    ASSERT_EQ(gui.commands().size(), 2u);
    EXPECT_EQ(gui.commands()[0].style.color, shadow.color);
    EXPECT_FLOAT_EQ(gui.commands()[0].rect.x, 13);
    EXPECT_FLOAT_EQ(gui.commands()[0].rect.y, 23);
    EXPECT_FLOAT_EQ(gui.commands()[1].rect.x, 10);
}

}  // namespace
}  // namespace sl
