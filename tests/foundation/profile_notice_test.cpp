/*
 * Checks the notice that tells the player progress will not be saved: first its text for each
 * reason in two languages, then its showing in a running scene. The fixture supplies a store that
 * can save, and a second store on the same file produces the failing state.
 */
#include <gtest/gtest.h>

#include "foundation/profile_notice_s.hpp"
#include "gui_fixture.hpp"
#include "platform/gui/gui.hpp"

using namespace sl;
using sl::testing_gui::GuiFixture;

namespace {

class ProfileNotice : public GuiFixture {
protected:
    // Returns the first label of the last frame, or null when none was drawn. The pointer leads
    // into the recorder's list, so fetch it again after each frame.
    const GuiCommand* label() {
        for (const auto& c : drawn())
            if (c.kind == GuiCommand::Kind::Label) return &c;
        return nullptr;
    }
};

TEST_F(ProfileNotice, EachReasonHasItsLineInBothLanguages) {
    using Saving = ProfileStore::Saving;
    const struct {
        Saving why;
        const char* eng;
        const char* chi;
    } cases[] = {
        {Saving::another_copy, "another copy of the game has this profile open", "另一个正在运行的游戏正在使用此存档"},
        {Saving::read_only, "the profile is read-only", "存档是只读的"},
        {Saving::in_memory, "the profile cannot be used (see scrapline.log)", "存档无法使用"},
    };
    profile_notice_s notice;
    for (const auto& c : cases) {
        notice.language = "eng";
        EXPECT_EQ(notice.notice_text(c.why), std::string("Progress will not be saved: ") + c.eng);
        notice.language = "chi";
        EXPECT_NE(notice.notice_text(c.why).find(c.chi), std::string::npos) << notice.notice_text(c.why);
    }
    EXPECT_EQ(notice.notice_text(Saving::yes), "");
}

TEST_F(ProfileNotice, ShowsOnceARunWhenAnotherCopyHasTheProfile) {
    ASSERT_EQ(profile().saving(), ProfileStore::Saving::yes);
    // This refusal must not use up the single showing, since the call for the second store still
    // has to return true.
    EXPECT_FALSE(profile_notice_s::show_once(e.scene(), profile()));  // saved: nothing to say

    ProfileStore second(profile().path());  // a second copy on the same file
    ASSERT_EQ(second.saving(), ProfileStore::Saving::another_copy);
    set_profile(&second);
    second.set_text("language", "eng");
    EXPECT_TRUE(profile_notice_s::show_once(e.scene(), second));
    frame();
    ASSERT_TRUE(label());
    EXPECT_EQ(label()->text, "Progress will not be saved: another copy of the game has this profile open");
    EXPECT_FALSE(profile_notice_s::show_once(e.scene(), second)) << "once a run";
    frames(int(60 * profile_notice_s::shown_seconds) + 2);
    EXPECT_EQ(label(), nullptr);
    // second is a local and dies before the fixture does, so the global profile must let go of it
    // here.
    set_profile(nullptr);
}

}  // namespace
