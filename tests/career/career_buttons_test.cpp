/*
 * Checks the controls drawn around the career screens: the back button, the money badge and the
 * turning ring. Each test opens a scene, runs frames so that the scripts lay themselves out and
 * draw, then compares their positions and the recorded draw commands with worked-out values.
 * Language and money are read from the profile, so they are set before the scene opens.
 */
#include <gtest/gtest.h>

#include "career/button_to_missions_s.hpp"
#include "foundation/money_back_s.hpp"
#include "career/round_back_s.hpp"
#include "career_fixture.hpp"

namespace sl::testing_career {
namespace {

// The back button and the money badge stand in the shop and garage.
class CareerButtons : public CareerFixture {
protected:
    CareerButtons() {
        e.scenes().add("scene_shop", [](Scene& s) {
            auto& back = s.create("button_to_missions").add<button_to_missions_s>();
            back.button_image = "ui/career_back_eng";
            // This is the picture used when the profile's language is "chi", as the badge test
            // confirms.
            back.button_image_rus = "ui/career_back_chi";
            s.create("money_back").add<money_back_s>().button_image = "ui/career_money_badge";
        });
    }
};

TEST_F(CareerButtons, BackAndEscapeReturnToTheEventListUnlessADialogIsOpen) {
    open("scene_shop");
    frame();
    auto& back = script<button_to_missions_s>("button_to_missions");
    // Top left, a little above the edge: 50 x 145 on a 500-pixel-high screen.
    EXPECT_FLOAT_EQ(back.height, 50);
    EXPECT_FLOAT_EQ(back.width, 145);
    // The left margin is the button's own width divided by 4.5, about 32.2.
    EXPECT_FLOAT_EQ(back.x, 145 / 4.5f);
    EXPECT_FLOAT_EQ(back.y, -12);
    EXPECT_EQ(drawn_with("ui/career_back_eng").size(), 1u);

    e.scene().create("dialog").set_tag("tag_message");
    e.input.press(Key::Escape);
    frame();
    EXPECT_EQ(e.scene().name(), "scene_shop");
    e.scene().destroy(*e.scene().find("dialog"));
    // The earlier press was spent while the dialog was open, so Escape has to be pressed again.
    e.input.press(Key::Escape);
    frame();
    EXPECT_EQ(e.scene().name(), "scene_missions");

    open("scene_shop");
    frames(5);
    auto& again = script<button_to_missions_s>("button_to_missions");
    // The button's top is at -12, so its middle is at 13, and 12 more puts the pointer at 25. That
    // is well on the screen and still inside the button, which ends at 38.
    point(again.x + again.width / 2, again.y + again.height / 2 + 12);
    click();
    frame();
    EXPECT_EQ(e.scene().name(), "scene_missions");
}

TEST_F(CareerButtons, TheBadgeShowsTheMoneyAtTheTopRight) {
    profile().set_int("money", 25500);
    profile().set_text("language", "chi");
    open("scene_shop");
    frame();
    auto& badge = script<money_back_s>("money_back");
    // Mirrors the back button: the same width and margin measured from the right edge of a
    // 1000-pixel screen, about 822.8.
    EXPECT_FLOAT_EQ(badge.x, 1000 - 145 - 145 / 4.5f);
    int texts = 0;
    // Adds 1 for each label that matches, so the same text drawn twice gives 2.
    for (const auto& c : drawn()) texts += c.kind == GuiCommand::Kind::Label && c.text == "$25,500";
    EXPECT_EQ(texts, 2);  // shadow and text
    EXPECT_EQ(drawn_with("ui/career_back_chi").size(), 1u);
}

TEST_F(CareerButtons, TheRingTurnsEveryFrameBehindTheCentre) {
    open();
    frames(10);
    auto& ring = script<round_back_s>("round_back");
    // Ten frames at 0.3 each. The tolerance allows for rounding in the repeated sum.
    EXPECT_NEAR(ring.angle, 3.0f, 1e-4);
    EXPECT_FLOAT_EQ(ring.width, 425);
    // Half of the 425 width is taken off the screen's middle at 500, so the ring is centred with
    // its left edge at 287.5.
    EXPECT_FLOAT_EQ(ring.x, 500 - 212.5f);
    const auto drawn_ring = drawn_with("ui/missions_round");
    ASSERT_EQ(drawn_ring.size(), 1u);
    EXPECT_EQ(drawn_ring[0]->depth, 100);
}

}  // namespace
}  // namespace sl::testing_career
