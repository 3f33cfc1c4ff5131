/*
 * Checks three background scripts through the GUI fixture, which creates them, runs frames and
 * collects what they drew. One is a backdrop that pulses by fixed steps, one a menu backdrop whose
 * title follows the stored language, and one asks for a frame rate. The pulse test reads fields
 * step by step; the drawing tests compare rectangles, tints and matrices, with a screen 1000 wide
 * and 500 high in mind.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/anim_back_s.hpp"
#include "foundation/base_menu_back_s.hpp"
#include "foundation/fps_s.hpp"
#include "gui_fixture.hpp"
#include "platform/gui/gui.hpp"

using namespace sl;
using sl::testing_gui::GuiFixture;

namespace {

using BackgroundTest = GuiFixture;

TEST_F(BackgroundTest, AnimBackPulsesTenStepsAfterCreation) {
    auto& a = make<anim_back_s>("back");
    for (int step = 1; step <= 9; ++step) e.fixed_step();
    // The counter stands one short of its wrap at 500. Nine steps have added 0.001 each to alpha
    // and -0.3 each to the angle.
    EXPECT_EQ(a.rel1, 499);
    EXPECT_FLOAT_EQ(a.scale, 1);
    EXPECT_NEAR(a.alpha, 0.009f, 1e-6);
    EXPECT_NEAR(a.angle, -2.7f, 1e-5);
    EXPECT_FLOAT_EQ(a.round_scale, 5);
    EXPECT_FLOAT_EQ(a.round_alpha, 0.6f);

    e.fixed_step();
    EXPECT_EQ(a.rel1, 0);
    // The wrap and the usual change fall in the same step: scale goes to 1.5 and loses 0.001, and
    // alpha goes to 0 and gains 0.001.
    EXPECT_FLOAT_EQ(a.scale, 1.499f);
    EXPECT_NEAR(a.alpha, 0.001f, 1e-6);

    e.fixed_step();
    EXPECT_NEAR(a.scale, 1.498f, 1e-6);
    for (int step = 0; step < 498; ++step) e.fixed_step();
    EXPECT_EQ(a.rel1, 499);
    EXPECT_NEAR(a.scale, 1, 1e-4) << "shrunk to 1";
    EXPECT_NEAR(a.alpha, 0.5f, 1e-3);
    e.fixed_step();
    EXPECT_EQ(a.rel1, 0) << "every 500 steps";
    EXPECT_FLOAT_EQ(a.scale, 1.499f);
}

TEST_F(BackgroundTest, AnimBackDrawsPictureZoomedCopyAndRing) {
    auto& a = make<anim_back_s>("back");
    a.image = Texture("ui/menu_back");
    a.round = Texture("ui/menu_round");
    // The pulse at step 10 leaves scale above 1 and alpha above 0, so the zoomed copy can be told
    // from the plain picture.
    e.run_steps(20);  // past the first pulse
    const float angle = a.angle, scale = a.scale, alpha = a.alpha;
    const auto backs = drawn_with("ui/menu_back");
    const auto rings = drawn_with("ui/menu_round");
    ASSERT_EQ(backs.size(), 2u);
    ASSERT_EQ(rings.size(), 1u);
    for (const auto* c : {backs[0], backs[1], rings[0]}) EXPECT_EQ(c->depth, 2000);

    EXPECT_FLOAT_EQ(backs[0]->rect.width, 1000);
    EXPECT_FLOAT_EQ(backs[0]->rect.height, 500);
    EXPECT_TRUE(backs[0]->matrix.is_identity());
    EXPECT_FLOAT_EQ(backs[0]->tint.a, 1);
    EXPECT_FLOAT_EQ(backs[1]->matrix.a, scale);
    // This shift keeps the middle in place: x = 500 maps to scale * 500 + 500 - scale * 500 = 500.
    EXPECT_FLOAT_EQ(backs[1]->matrix.tx, 500 - scale * 500);
    EXPECT_FLOAT_EQ(backs[1]->tint.a, alpha);

    EXPECT_FLOAT_EQ(rings[0]->rect.width, 225);
    EXPECT_FLOAT_EQ(rings[0]->rect.height, 225);
    EXPECT_FLOAT_EQ(rings[0]->rect.x, 500 - 112.5f);
    EXPECT_FLOAT_EQ(rings[0]->rect.y, 250 - 112.5f);
    EXPECT_FLOAT_EQ(rings[0]->tint.a, 0.6f);
    // Turned about the centre, then five times as large.
    float px = 0, py = 0;
    // A point one unit right of the centre shows turn and size together: it should land 5 units
    // away, in the direction of the angle.
    rings[0]->matrix.apply(501, 250, px, py);
    const float r = angle * 0.017453292519943295f;
    EXPECT_NEAR(px, 500 + 5 * std::cos(r), 1e-3);
    EXPECT_NEAR(py, 250 + 5 * std::sin(r), 1e-3);
}

TEST_F(BackgroundTest, MenuBackShowsTitleOfTheLanguageAndSwitchesOnUpdateLang) {
    // Stored before the script is created, because it keeps its own copy of the language and reads
    // it again only on update_lang.
    profile_file.store->set_text("language", "chi");
    auto& m = make<base_menu_back_s>("menu_back");
    frame();
    auto draws = drawn();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].texture.name, "ui/menu_back");
    EXPECT_EQ(draws[1].texture.name, "ui/title_chi");
    for (const auto& c : draws) {
        EXPECT_EQ(c.depth, 1000);
        EXPECT_FLOAT_EQ(c.rect.width, 1000);
        EXPECT_FLOAT_EQ(c.rect.height, 500);
    }
    EXPECT_EQ(m.one_load, 1);

    profile_file.store->set_text("language", "eng");
    frame();
    EXPECT_EQ(drawn()[1].texture.name, "ui/title_chi") << "the copy is read once";
    m.object().send("update_lang");
    frame();
    EXPECT_EQ(drawn()[1].texture.name, "ui/title_eng");
    EXPECT_EQ(Log::error_count(), 0);
}

TEST_F(BackgroundTest, FpsAsksForSixtyFramesWhenLoaded) {
    // Starts from another value, so that the 60 can only come from the script.
    e.time.target_frame_rate = 30;
    make<fps_s>("fps");
    EXPECT_EQ(e.time.target_frame_rate, 60);
}

}  // namespace
