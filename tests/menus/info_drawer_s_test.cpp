/*
 * Follows the panel that explains an upgrade: a set_info message picks the text and restarts a
 * countdown, and each frame then moves the opacity up, holds it or lets it fall. The tests send
 * messages through the scene, step frames, and read the script's fields and the drawn commands.
 */
#include <gtest/gtest.h>

#include "content/menu_templates.hpp"
#include "menus/info_drawer_s.hpp"
#include "menus_fixture.hpp"
#include "platform/gui/gui.hpp"

using namespace sl;
using sl::testing_menus::MenusFixture;

namespace {

class InfoDrawerTest : public MenusFixture {
protected:
    // Builds the drawer on first use and runs one frame on it. The tests that need a certain
    // language therefore set it in the profile before calling this.
    info_drawer_s& drawer() {
        if (!d) {
            d = add_info_drawer(e.scene()).get<info_drawer_s>();
            frame();
        }
        return *d;
    }
    void info(int v) { e.scene().find("info_drawer")->send("set_info", v); }
    info_drawer_s* d = nullptr;
};

TEST_F(InfoDrawerTest, EachUpgradeHasItsTextInBothLanguages) {
    for (int v = 1; v <= 6; ++v) {
        EXPECT_FALSE(info_drawer_s::info_text(v, true).empty());
        EXPECT_FALSE(info_drawer_s::info_text(v, false).empty());
        EXPECT_NE(info_drawer_s::info_text(v, true), info_drawer_s::info_text(v, false));
    }
    EXPECT_EQ(info_drawer_s::info_text(1, true), "ARMOR\nProtection from enemy shots.");
    EXPECT_EQ(info_drawer_s::info_text(6, false), "武器\n增加你武器的命中次数.使用武器按钮来激活.");
    EXPECT_TRUE(info_drawer_s::info_text(0, true).empty());
    EXPECT_TRUE(info_drawer_s::info_text(7, true).empty());
}

TEST_F(InfoDrawerTest, FadesInHoldsTenFramesThenFadesOut) {
    profile().set_text("language", "eng");
    info_drawer_s& p = drawer();
    info(2);
    EXPECT_EQ(p.text, info_drawer_s::info_text(2, true));
    // Opacity rises by 0.5 a frame while no_message counts down from 10. After 2 + 8 frames the
    // count is 0, and the next frame takes off the first 0.1.
    frame();
    EXPECT_FLOAT_EQ(p.alpha, 0.5f);
    frame();
    EXPECT_FLOAT_EQ(p.alpha, 1);
    frames(8);
    EXPECT_EQ(p.no_message, 0);
    EXPECT_FLOAT_EQ(p.alpha, 1);
    frame();
    EXPECT_NEAR(p.alpha, 0.9f, 1e-5);
    // More than the nine steps left from 0.9, so the opacity may end a little below 0; the tint
    // must not follow it there.
    frames(12);
    EXPECT_LE(p.alpha, 0.0f + 1e-5f);
    for (const GuiCommand* c : drawn_with("ui/info_panel")) EXPECT_GE(c->tint.a, 0) << "the tint never goes below 0";
    // 1000 x 500: 250 x 125 centred, y = 0.25 x height.
    EXPECT_FLOAT_EQ(p.x, 375);
    EXPECT_FLOAT_EQ(p.y, 31.25f);
}

TEST_F(InfoDrawerTest, AnUnknownValueKeepsTheTextButShowsThePanel) {
    profile().set_text("language", "chi");
    info_drawer_s& p = drawer();
    info(5);
    frames(20);
    ASSERT_LE(p.alpha, 1e-5f);
    // There is no text for 7, yet the countdown starts over at 10.
    info(7);
    EXPECT_EQ(p.text, info_drawer_s::info_text(5, false));
    EXPECT_EQ(p.no_message, 10);
    frames(2);
    EXPECT_FLOAT_EQ(p.alpha, 1);
}

TEST_F(InfoDrawerTest, ADialogHoldsThePanelAsItIs) {
    info_drawer_s& p = drawer();
    info(1);
    frame();
    ASSERT_FLOAT_EQ(p.alpha, 0.5f);
    open("Buy armor?", 2);
    // Twenty frames would outlast the hold of ten, so an unchanged 0.5 shows that both fade and
    // countdown stand still.
    for (int k = 0; k < 20; ++k) {
        info(1);  // a hover under the dialog
        frame();
    }
    EXPECT_FLOAT_EQ(p.alpha, 0.5f);
    EXPECT_EQ(p.no_message, 10);
}

TEST_F(InfoDrawerTest, DrawsTheBackAtAFifthOfItsAlpha) {
    info_drawer_s& p = drawer();
    info(3);
    frames(2);
    const auto backs = drawn_with("ui/info_panel");
    ASSERT_EQ(backs.size(), 1u);
    EXPECT_EQ(backs[0]->depth, -3000);
    EXPECT_FLOAT_EQ(backs[0]->tint.a, p.alpha / 5);
}

}  // namespace
