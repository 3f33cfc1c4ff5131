/*
 * Opens the totals screen in a running engine and checks the text it draws, the ways back to the
 * base scene and the picture shown behind the final totals. The tests write the profile first and
 * open the scene afterwards, because the text is composed when the screen is created and later
 * changes to the profile don't reach it. Drawn output is read back as GUI commands, from which
 * texts() keeps the labels.
 */
#include <gtest/gtest.h>

#include "career/staistic_s.hpp"
#include "career_fixture.hpp"

namespace sl::testing_career {
namespace {

class Statistics : public CareerFixture {
protected:
    staistic_s& stats() { return script<staistic_s>("statistics"); }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const auto& c : drawn())
            if (c.kind == GuiCommand::Kind::Label) out.push_back(c.text);
        return out;
    }
};

TEST_F(Statistics, ShowsTheTotalsWithTheMoneyText) {
    ProfileStore& p = profile();
    p.set_int("gc_death", 3);
    p.set_int("gc_enemy_death", 41);
    p.set_int("gc_money", 1200000);
    p.set_int("gc_lose", 7);
    p.set_int("gc_win", 12);
    open("scene_statistics");
    frame();
    const std::string expected =
        "YOUR STATISTICS:\nYour car was destroyed: 3\nEnemy car was destroyed: 41\nMoney earned: $1,200,000"
        "\nLose in a race: 7\nWon in a race: 12\n\n Touch for back to menu";
    // Shadow, then text 3 pixels up and left of it.
    const auto all = texts();
    // The shadow and the text in front of it are two labels with equal text, so a count of 1 would
    // mean that one of them is gone.
    EXPECT_EQ(std::count(all.begin(), all.end(), expected), 2);
    p.set_int("gc_win", 13);
    frame();
    EXPECT_EQ(stats().statistics_text(), expected);  // read once, at creation
}

TEST_F(Statistics, FreshProfileInChinese) {
    profile().set_text("language", "chi");
    open("scene_statistics");
    frame();
    EXPECT_EQ(stats().statistics_text(),
              "你的统计数据:\n你的车被毁数：0\n敌人汽车被破坏数: 0\n获得金币数: $0\n在比赛中失败: 0\n在比赛中获胜: "
              "0\n\n 触摸屏幕回到菜单");
}

TEST_F(Statistics, AClickTouchReturnOrEscapeGoesBackFromTheFifthFrame) {
    const struct {
        const char* name;
        std::function<void(InputState&)> act;
    } ways[] = {
        {"click", [](InputState& in) { in.pointer_down = in.pointer_held = true; }},
        {"touch", [](InputState& in) { in.touches.push_back(Touch{1, 200, 200, TouchPhase::Began}); }},
        {"Return", [](InputState& in) { in.press(Key::Enter); }},
        {"Escape", [](InputState& in) { in.press(Key::Escape); }},
    };
    for (const char* scene : {"scene_statistics", "scene_final"}) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(scene) + ", " + way.name);
            open(scene);
            // The same action is given twice: before the first frame, where the scene must stay,
            // and again after four more frames, where it must lead back.
            way.act(e.input);
            frame();  // the first frame: too early
            e.input.next_frame();
            EXPECT_EQ(e.scene().name(), scene);
            frames(4);
            way.act(e.input);
            frame();
            // The engine is shared by all eight passes (two scenes, four ways), so the pointer,
            // touch or key of this pass is dropped before the next one opens its scene.
            e.input = InputState{};
            EXPECT_EQ(e.scene().name(), "scene_base");
        }
    }
}

TEST_F(Statistics, TheFinalSceneShowsTheEndingPictureBehindTheTotals) {
    open("scene_final");
    frame();
    const auto pictures = drawn_with("ui/final_eng");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->depth, 0);
    for (const auto& c : drawn()) {
        if (c.kind == GuiCommand::Kind::Label) {
            // The totals are at depth -100 and the picture at 0, so the lower number is the one in
            // front.
            EXPECT_EQ(c.depth, -100);
        }
    }
    profile().set_text("language", "chi");
    open("scene_final");
    frame();
    EXPECT_EQ(drawn_with("ui/final_chi").size(), 1u);
}

}  // namespace
}  // namespace sl::testing_career
