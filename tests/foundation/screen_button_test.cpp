/*
 * Drives a counting button through whole engine frames and checks when it presses, releases and
 * changes its look. Each test puts touches or the pointer into the engine's input, runs a frame,
 * then reads the counters and the scale. Input counts only from the button's fifth unblocked
 * frame, so most tests wait that out first. Click buttons act on touch and pointer alike, while
 * hold buttons follow the touches that began on them. An object carrying a tag named through
 * block_on suspends the button.
 */
#include <gtest/gtest.h>

#include "foundation/screen_button.hpp"
#include "gui_fixture.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui.hpp"

using namespace sl;
using sl::testing_gui::GuiFixture;

namespace {

// A button at (100, 100) size 200 x 100 that counts its actions.
struct probe_button : screen_button {
    int presses = 0;
    int releases = 0;
    // Optional hook run inside press(), which lets a test change the scene in the middle of a
    // frame.
    std::function<void()> on_press;
    explicit probe_button(button_kind k = button_kind::click, bool look = true) : screen_button(k, look) {
        button_image = Texture("ui/probe");
    }
    void start() override { set_rect(100, 100, 200, 100); }
    void press() override {
        ++presses;
        if (on_press) on_press();
    }
    void pressup() override { ++releases; }
};

constexpr float cx = 200, cy = 150;  // centre of the probe
constexpr float out_x = 600, out_y = 400;

class ScreenButtonTest : public GuiFixture {
protected:
    // A probe past its start-up delay.
    probe_button& ready(button_kind k = button_kind::click, bool look = true) {
        auto& b = make<probe_button>("probe", k, look);
        // Brings time to 5, so input set after this is handled in the very next frame.
        frames(5);
        return b;
    }
};

TEST_F(ScreenButtonTest, InputIsHandledFromTheFifthFrame) {
    auto& b = make<probe_button>("probe");
    point(cx, cy);
    for (int f = 1; f <= 4; ++f) {
        // Pressed anew before each frame, so only the delay can be holding the press back.
        click();
        frame();
        EXPECT_EQ(b.time, f);
        EXPECT_EQ(b.presses, 0) << "frame " << f;
        EXPECT_FLOAT_EQ(b.scale, 1) << "the look waits too";
    }
    click();
    frame();
    EXPECT_EQ(b.time, 5);
    EXPECT_EQ(b.presses, 1);
    EXPECT_FLOAT_EQ(b.scale, 1.1f);
    frames(3);
    EXPECT_EQ(b.time, 5) << "stops counting at 5";
}

TEST_F(ScreenButtonTest, FingerHeldAcrossASceneChangeWaitsForANewTouch) {
    probe_button* b = nullptr;
    e.scenes().add("next", [&b](Scene& s) { b = &s.create("probe").add<probe_button>(); });
    touch(1, cx, cy, TouchPhase::Began);  // the tap that opened the new screen
    e.load_scene("next");
    frame();
    ASSERT_NE(b, nullptr);
    // This is well past the five-frame delay, so what still stops the press is that the touch was
    // there before the button.
    frames(6);  // the finger stays down on the new button
    EXPECT_EQ(b->activate, 0);
    EXPECT_EQ(b->presses, 0);
    EXPECT_FALSE(Log::contains("pressed"));

    point(out_x + 50, out_y);
    frame();
    point(cx, cy);
    click();
    frame();
    EXPECT_EQ(b->presses, 1) << "the pointer does not wait for the latch";

    // Lifting the old finger does not press; it only lets the next touch count. That one brings
    // the total to 2, after the pointer's earlier press.
    touch(1, cx, cy, TouchPhase::Ended);
    frame();
    EXPECT_EQ(b->activate, 0);
    touch(2, cx + 20, cy, TouchPhase::Began);
    frame();
    EXPECT_EQ(b->activate, 1);
    EXPECT_EQ(b->presses, 2);
    EXPECT_TRUE(Log::contains("pressed"));
}

TEST_F(ScreenButtonTest, AreaEdgesAreOutsideForTouchAndPointer) {
    struct Case {
        float gx, gy;
        bool inside;
    };
    const Case cases[] = {
        {100, cy, false}, {300, cy, false}, {cx, 100, false}, {cx, 200, false},
        {100.5f, cy, true}, {299.5f, cy, true}, {cx, 100.5f, true}, {cx, 199.5f, true},
    };
    auto& b = ready();
    int id = 10;
    for (const Case& c : cases) {
        const int before = b.presses;
        touch(++id, c.gx, c.gy, TouchPhase::Began);
        frame();
        EXPECT_EQ(b.presses - before, c.inside ? 1 : 0) << "touch at " << c.gx << ", " << c.gy;
        // The position is recorded for misses too, in GUI coordinates with y down, although the
        // input itself holds y upwards.
        EXPECT_FLOAT_EQ(b.touch_x, c.gx);
        EXPECT_FLOAT_EQ(b.touch_y, c.gy);
        touch(id, c.gx, c.gy, TouchPhase::Ended);
        frame();

        point(c.gx, c.gy);
        click();
        frame();
        // Inside, the count is now 2: one from the touch, which ended a frame earlier, and one
        // from this click.
        EXPECT_EQ(b.presses - before, c.inside ? 2 : 0) << "pointer at " << c.gx << ", " << c.gy;
        EXPECT_FLOAT_EQ(b.mouse_y, c.gy);
        EXPECT_FLOAT_EQ(b.scale, c.inside ? 1.1f : 1.0f);
        // Release and move away so the next case starts without hover or hold.
        unclick();
        point(out_x, out_y);
        frame();
    }
}

TEST_F(ScreenButtonTest, PressedLookFollowsPointerAndTouch) {
    auto& b = ready();
    point(cx, cy);
    frame();
    EXPECT_FLOAT_EQ(b.scale, 1.05f) << "hovered";
    click();
    frame();
    frame();
    EXPECT_FLOAT_EQ(b.scale, 1.1f) << "held";
    unclick();
    point(out_x, out_y);
    frame();
    EXPECT_FLOAT_EQ(b.scale, 1);

    // The picture is drawn in the rectangle, scaled about its centre.
    point(cx, cy);
    click();
    frame();
    auto draws = drawn_with("ui/probe");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0]->rect.x, 100);
    EXPECT_FLOAT_EQ(draws[0]->rect.width, 200);
    float px = 0, py = 0;
    // At scale 1.1 the corner moves out from the centre: 200 + (100 - 200) * 1.1 = 90 and 150 +
    // (100 - 150) * 1.1 = 95.
    draws[0]->matrix.apply(100, 100, px, py);
    EXPECT_FLOAT_EQ(px, 90);
    EXPECT_FLOAT_EQ(py, 95);
    draws[0]->matrix.apply(cx, cy, px, py);
    EXPECT_FLOAT_EQ(px, cx);
    EXPECT_FLOAT_EQ(py, cy);
}

TEST_F(ScreenButtonTest, BlockedButtonKeepsItsLookAndIgnoresInput) {
    auto& b = make<probe_button>("probe");
    b.block_on("tag_message");
    Object& dialog = e.scene().create("dialog");
    dialog.set_tag("tag_message");
    frames(8);
    EXPECT_EQ(b.time, 0) << "the start-up delay does not run while blocked";
    e.scene().destroy(dialog);
    frames(5);
    point(cx, cy);
    click();
    frame();
    ASSERT_FLOAT_EQ(b.scale, 1.1f);
    const int before = b.presses;

    e.scene().create("dialog2").set_tag("tag_message");
    // With the dialog up, neither leaving the area nor a new click and touch changes anything: the
    // scale stays at the 1.1 it had when the block began.
    unclick();
    point(out_x, out_y);
    frame();
    point(cx, cy);
    click();
    touch(1, cx, cy, TouchPhase::Began);
    frame();
    EXPECT_FLOAT_EQ(b.scale, 1.1f) << "frozen while the dialog is open";
    EXPECT_EQ(b.presses, before);
}

TEST_F(ScreenButtonTest, BlockingNamesItsOwnTags) {
    auto& options_only = make<probe_button>("a");
    options_only.block_on("tag_options");
    auto& both = make<probe_button>("b");
    both.block_on("tag_message");
    both.block_on("tag_options");
    // Only one of the two tags is present, which is enough to block the button that named both.
    e.scene().create("dialog").set_tag("tag_message");
    frames(5);
    EXPECT_EQ(options_only.time, 5);
    EXPECT_EQ(both.time, 0);
}

// Both probes lie on the same rectangle, so one touch reaches both. The opener adds the tagged
// dialog from inside its own press, so the other must look for the tag at its turn in that frame,
// not rely on a check made before it.
TEST_F(ScreenButtonTest, WindowOpenedByAPressBlocksLaterButtonsAtOnce) {
    auto& opener = make<probe_button>("opener");
    auto& behind = make<probe_button>("behind");
    behind.block_on("tag_message");
    opener.on_press = [this] { e.scene().create("dialog").set_tag("tag_message"); };
    frames(5);
    touch(1, cx, cy, TouchPhase::Began);
    frame();
    EXPECT_EQ(opener.presses, 1);
    EXPECT_EQ(behind.presses, 0);
}

// Touch and pointer arrive in one frame as a single tap, so the count rises by 1, not 2. The
// second round shows that dropping the duplicate does not swallow the next tap.
TEST_F(ScreenButtonTest, OneTapReportedAsTouchAndPointerPressesOnce) {
    auto& b = ready();
    for (int tap = 1; tap <= 2; ++tap) {
        touch(tap, cx, cy, TouchPhase::Began);
        point(cx, cy);
        click();
        frame();
        EXPECT_EQ(b.presses, tap);
        touch(tap, cx, cy, TouchPhase::Ended);
        unclick();
        frame();
    }
}

TEST_F(ScreenButtonTest, HoldButtonReleasesWhenItsTouchEndsAnywhere) {
    auto& b = ready(button_kind::hold);
    touch(1, cx, cy, TouchPhase::Began);
    frame();
    EXPECT_EQ(b.presses, 1);
    touch(1, out_x, out_y, TouchPhase::Moved);  // slides off
    frame();
    frame();
    EXPECT_EQ(b.releases, 0) << "still held while the finger is down";
    touch(2, cx, cy, TouchPhase::Began);  // a second finger on the same button
    frame();
    touch(1, out_x, out_y, TouchPhase::Ended);
    frame();
    EXPECT_EQ(b.releases, 0) << "the second finger still holds it";
    touch(2, out_x, out_y, TouchPhase::Ended);
    frame();
    EXPECT_EQ(b.releases, 1);
    EXPECT_TRUE(b.holding_touches().empty());
}

TEST_F(ScreenButtonTest, HoldButtonIgnoresTouchesThatSlideOnAndOtherFingers) {
    auto& b = ready(button_kind::hold);
    // Touch 1 begins outside, so sliding in does not press, and its later end outside does not
    // release what touch 2 holds.
    touch(1, out_x, out_y, TouchPhase::Began);
    frame();
    touch(1, cx, cy, TouchPhase::Moved);
    frame();
    EXPECT_EQ(b.presses, 0);
    EXPECT_TRUE(Log::contains("pressed")) << "a touch in the area is still logged";

    touch(2, cx, cy, TouchPhase::Began);
    frame();
    touch(1, out_x, out_y, TouchPhase::Ended);  // lifted elsewhere
    frame();
    EXPECT_EQ(b.presses, 1);
    EXPECT_EQ(b.releases, 0);

    // The pointer only hovers a hold button.
    touch(2, cx, cy, TouchPhase::Ended);
    point(cx, cy);
    click();
    frame();
    EXPECT_EQ(b.presses, 1);
    EXPECT_EQ(b.releases, 1);
    // 1.05 is the hover scale: a click does not bring a hold button to 1.1.
    EXPECT_FLOAT_EQ(b.scale, 1.05f);
}

TEST_F(ScreenButtonTest, HoldTouchEndingOnTheButtonClearsAFlagItDoesNotHold) {
    // A flag left on by an earlier scene: a touch that ends on the button clears it.
    auto& b = ready(button_kind::hold);
    touch(1, out_x, out_y, TouchPhase::Began);
    frame();
    // The touch began outside and holds nothing, yet ending inside the area is enough to run
    // pressup() once.
    touch(1, cx, cy, TouchPhase::Ended);
    frame();
    EXPECT_EQ(b.presses, 0);
    EXPECT_EQ(b.releases, 1);
}

TEST_F(ScreenButtonTest, HoldTouchLostWhileBlockedIsReleased) {
    auto& b = ready(button_kind::hold);
    b.block_on("tag_message");
    touch(1, cx, cy, TouchPhase::Began);
    frame();
    ASSERT_EQ(b.presses, 1);
    Object& dialog = e.scene().create("dialog");
    dialog.set_tag("tag_message");
    // The end of the touch goes unhandled while the button is blocked. Once unblocked, the button
    // has to notice that the touch it holds is gone, or it would stay pressed.
    touch(1, cx, cy, TouchPhase::Ended);
    frame();
    EXPECT_EQ(b.releases, 0);
    e.scene().destroy(dialog);
    frame();
    frame();
    EXPECT_EQ(b.releases, 1);
}

TEST_F(ScreenButtonTest, ButtonWithoutPressedLookKeepsScaleOne) {
    auto& b = ready(button_kind::hold, false);
    touch(1, cx, cy, TouchPhase::Began);
    point(cx, cy);
    click();
    frame();
    EXPECT_EQ(b.presses, 1);
    EXPECT_FLOAT_EQ(b.scale, 1);
}

}  // namespace
