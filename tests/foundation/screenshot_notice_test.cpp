/*
 * Checks the notice shown after a screenshot: its wording and language, the reuse of one object,
 * and its fading. Each test calls show(), runs frames and reads the label back from the recorded
 * GUI commands.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "foundation/screenshot_notice_s.hpp"
#include "gui_fixture.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/user_dirs.hpp"
#include "platform/gui/gui.hpp"

using namespace sl;
using sl::testing_gui::GuiFixture;

namespace {

class ScreenshotNotice : public GuiFixture {
protected:
    // Null when the last frame drew no label, which is how the tests see that the notice is gone.
    const GuiCommand* label() {
        for (const auto& c : drawn())
            if (c.kind == GuiCommand::Kind::Label) return &c;
        return nullptr;
    }
};

TEST_F(ScreenshotNotice, SaysWhereThePictureWentInThePlayersLanguage) {
    const std::string home = home_dir();
    profile().set_text("language", "eng");
    screenshot_notice_s::show(home + "/Pictures/scrapline-20261225-120000.png");
    frame();
    ASSERT_TRUE(label());
    EXPECT_EQ(label()->text, "Screenshot saved: ~/Pictures/scrapline-20261225-120000.png");

    profile().set_text("language", "chi");
    // An empty path yields the text for a picture that was not saved.
    screenshot_notice_s::show("");  // the same notice, new text
    frame();
    EXPECT_EQ(e.scene().find_all<screenshot_notice_s>().size(), 1u);
    EXPECT_EQ(label()->text, "截图未保存（详见 scrapline.log）");
    EXPECT_LT(label()->depth, -2000) << "above the results screen";
}

TEST_F(ScreenshotNotice, FadesAndGoesInRealTimeEvenWhenPaused) {
    // Stops game time, so the fade can only advance on real time.
    e.time.time_scale = 0;
    screenshot_notice_s::show("/x/a.png");
    frame();
    ASSERT_TRUE(label());
    EXPECT_FLOAT_EQ(label()->tint.a, 1.0f);
    // Halfway through the fade, where the alpha should be near one half; the wide limits leave
    // room for frame rounding.
    frames(int(60 * (screenshot_notice_s::shown_seconds - screenshot_notice_s::fade_seconds / 2)));
    ASSERT_TRUE(label());
    EXPECT_GT(label()->tint.a, 0.1f);
    EXPECT_LT(label()->tint.a, 0.9f);
    frames(int(60 * screenshot_notice_s::fade_seconds));
    EXPECT_EQ(label(), nullptr);
    EXPECT_EQ(e.scene().find("screenshot_notice"), nullptr);
}

}  // namespace
