#include <gtest/gtest.h>

#include <stdexcept>

#include "content/game_scenes.hpp"
#include "foundation/base_menu_back_s.hpp"
#include "menus/button_eng_s.hpp"
#include "menus/button_exit_s.hpp"
#include "menus/button_info_s.hpp"
#include "menus/button_leaderboard_s.hpp"
#include "menus/button_options_s.hpp"
#include "menus/button_play_s.hpp"
#include "menus/button_rus_s.hpp"
#include "menus/language_text_s.hpp"
#include "menus/message_s.hpp"
#include "menus_fixture.hpp"
#include "platform/gui/gui.hpp"
#include "platform/store/profile_store.hpp"

using namespace sl;
using sl::testing_gui::GuiFixture;

namespace {

// The real main menu on a 1000 x 500 screen, past its buttons' start-up
// delay. The scenes it leads to are stand-ins that record their loads.
class MainMenuTest : public GuiFixture {
protected:
    MainMenuTest() {
        register_game_scenes(e);
        for (const char* name : {"scene_missions", "scene_statistics", "scene_splash_probe"})
            e.scenes().add(name, [this, name](Scene&) { loads.emplace_back(name); });
        e.screen.system_language = "English";
        // With these two values present the menu opens directly; a cleared profile leads to the
        // splash scene instead, as the clear-memory test shows.
        profile().set_text("second_launch", "1");
        profile().set_text("language", "eng");
        profile().set_float("screen_mode", 0);  // keep the fixture's screen size
    }
    void open_menu() {
        ASSERT_TRUE(e.load_scene_now("scene_base"));
        // Set after the load and before the frames, so that the buttons lay themselves out for
        // 1000 x 500 while their delay runs off.
        e.screen.width = 1000;
        e.screen.height = 500;
        frames(6);
    }
    // Throws when the object or script is missing, which fails the test with the names involved
    // instead of a null dereference. The reference belongs to the current scene, so it has to be
    // fetched again after a scene change.
    template <class T>
    T& script(const char* object) {
        Object* o = e.scene().find(object);
        T* t = o ? o->get<T>() : nullptr;
        if (!t) throw std::runtime_error(std::string("no script on \"") + object + "\" in " + e.scene().name());
        return *t;
    }
    void click_on(const screen_button& b) {
        // Aims at the middle of the button's current rectangle, then gives press and release a
        // frame each so that the menu sees both edges.
        point(b.x + b.width / 2, b.y + b.height / 2);
        click();
        frame();
        unclick();
        frame();
    }
    // The keys in held and the key in down are pressed in the same frame, held ones first, and let
    // go together so that nothing stays held for the next step of a test.
    void keys(std::initializer_list<Key> held, Key down) {
        for (Key k : held) e.input.press(k);
        e.input.press(down);
        frame();
        for (Key k : held) e.input.release(k);
        e.input.release(down);
        frame();
    }
    bool dialog_open() { return e.scene().any_with_tag("tag_message"); }
    bool options_open() { return e.scene().any_with_tag("tag_options"); }

    std::vector<std::string> loads;
};

TEST_F(MainMenuTest, LinesAndBadgesAreLaidOutFromTheScreenSize) {
    open_menu();
    // 0.076 x 500 = 38, so the rows lie at y = 132.5, 170.5 and 208.5, and each is 228 wide.
    const float bh = 0.076f * 500;
    const char* rows[] = {"button_play", "button_options", "button_exit"};
    for (int r = 0; r < 3; ++r) {
        // Fetched through the shared base type, so one loop can check three different button
        // scripts.
        const auto* b = e.scene().find(rows[r])->get<line_button>();
        EXPECT_FLOAT_EQ(b->x, -50) << rows[r];
        EXPECT_FLOAT_EQ(b->y, 0.265f * 500 + bh * static_cast<float>(r)) << rows[r];
        EXPECT_FLOAT_EQ(b->width, 6 * bh);
        EXPECT_FLOAT_EQ(b->height, bh);
    }
    const auto& rus = script<button_rus_s>("button_rus");
    const auto& eng = script<button_eng_s>("button_eng");
    EXPECT_FLOAT_EQ(rus.x, 8);
    EXPECT_FLOAT_EQ(eng.x, 8 + 1.2f * 56);
    EXPECT_FLOAT_EQ(eng.y, 436);
    const auto& rating = script<button_leaderboard_s>("button_leaderboard");
    EXPECT_FLOAT_EQ(rating.width, 71);
    // Centred on the screen: 500 less half of 71 gives x = 464.5, while y = 429 puts it flush with
    // the edge at 500.
    EXPECT_FLOAT_EQ(rating.x, 500 - 35.5f);
    EXPECT_FLOAT_EQ(rating.y, 500 - 71);
    // The labels sit 40 % into the plate, drawn over the plate at depth -500.
    const auto plates = drawn_with("ui/menu_line");
    ASSERT_EQ(plates.size(), 3u);
    EXPECT_EQ(plates[0]->depth, -500);
    EXPECT_FLOAT_EQ(plates[0]->tint.a, 0.85f);
}

TEST_F(MainMenuTest, PlayAsksForTheEventList) {
    open_menu();
    click_on(script<button_play_s>("button_play"));
    EXPECT_EQ(loads, std::vector<std::string>{"scene_missions"});
}

TEST_F(MainMenuTest, PlayWaitsForALoadOnceALoginIsReported) {
    open_menu();
    Object* play = e.scene().find("button_play");
    // From here on Play holds back its scene until was_load arrives; without a reported login it
    // opens at once, as in the test above.
    play->send("was_login", 1);
    click_on(*play->get<button_play_s>());
    EXPECT_TRUE(loads.empty());
    play->send("was_load");
    click_on(*play->get<button_play_s>());
    EXPECT_EQ(loads, std::vector<std::string>{"scene_missions"});
}

TEST_F(MainMenuTest, ExitEndsTheGameWithCodeZero) {
    open_menu();
    click_on(script<button_exit_s>("button_exit"));
    EXPECT_TRUE(e.quit_requested());
    EXPECT_EQ(e.exit_code(), 0);
}

TEST_F(MainMenuTest, WithTheOptionsWindowOpenOnlyTheRatingTooltipReacts) {
    open_menu();
    click_on(script<button_options_s>("button_options"));
    ASSERT_TRUE(options_open());
    // Taken as the baseline because the tag may sit on more than one object; a second window would
    // raise the count.
    const std::size_t window = e.scene().find_all_with_tag("tag_options").size();
    // The clicks land on the buttons' real places, so it is the open window that has to block
    // them, not a miss.
    click_on(script<button_play_s>("button_play"));
    click_on(script<button_options_s>("button_options"));
    click_on(script<button_exit_s>("button_exit"));
    click_on(script<button_rus_s>("button_rus"));
    click_on(script<button_eng_s>("button_eng"));
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(e.quit_requested());
    EXPECT_EQ(e.scene().find_all_with_tag("tag_options").size(), window) << "no second window";
    EXPECT_EQ(profile().get_text("language"), "eng");
    EXPECT_FLOAT_EQ(script<button_play_s>("button_play").scale, 1) << "a blocked button keeps its look";

    const auto& rating = script<button_leaderboard_s>("button_leaderboard");
    point(rating.x + rating.width / 2, rating.y + rating.height / 2);
    frame();
    const auto& info = script<button_info_s>("button_info");
    EXPECT_EQ(info.text, "STATISTICS");
    // The tooltip is fully visible after a single frame over the button; just its fade-out is
    // gradual.
    EXPECT_FLOAT_EQ(info.alpha, 1);
    // It fades over 20 fixed steps once the pointer has left.
    point(900, 100);
    e.run_steps(10);
    // Ten of 20 steps leave 0.5, and one step is 0.05, so the tolerance allows for one step more
    // or less.
    EXPECT_NEAR(info.alpha, 0.5f, 0.051f);
    // Makes 22 steps in all, two past the end of the fade.
    e.run_steps(12);
    EXPECT_LE(info.alpha, 1e-5f);
    click_on(rating);
    EXPECT_TRUE(loads.empty()) << "the statistics do not open under the options window";
}

TEST_F(MainMenuTest, TheRatingButtonOpensTheStatistics) {
    open_menu();
    click_on(script<button_leaderboard_s>("button_leaderboard"));
    EXPECT_EQ(loads, std::vector<std::string>{"scene_statistics"});
}

TEST_F(MainMenuTest, ALanguagePressSwitchesTheFiveReceiversAtOnce) {
    open_menu();
    // Looks the scripts up on every call, so each comparison sees their present language.
    auto languages = [&] {
        return std::vector<std::string>{script<language_text_s>("language_text").language,
                                        script<button_play_s>("button_play").language,
                                        script<button_options_s>("button_options").language,
                                        script<button_exit_s>("button_exit").language,
                                        script<base_menu_back_s>("base_menu_back").language};
    };
    EXPECT_EQ(languages(), std::vector<std::string>(5, "eng"));
    const auto& rus = script<button_rus_s>("button_rus");
    // Written out instead of using click_on(), which would run the release frame before the
    // language could be checked in the frame of the press.
    point(rus.x + rus.width / 2, rus.y + rus.height / 2);
    click();
    frame();
    unclick();
    // The button named button_rus stores "chi".
    EXPECT_EQ(profile().get_text("language"), "chi");
    EXPECT_EQ(languages(), std::vector<std::string>(5, "chi")) << "in the frame of the press";
    frame();
    // Labels are read one frame after the switch, whereas the language fields had changed at once.
    EXPECT_EQ(script<button_play_s>("button_play").label(), "开始");
    EXPECT_EQ(script<button_exit_s>("button_exit").label(), "退出");
    EXPECT_EQ(script<language_text_s>("language_text").label(), "语言:");
    EXPECT_EQ(drawn_with("ui/title_chi").size(), 1u);
    click_on(script<button_eng_s>("button_eng"));
    EXPECT_EQ(languages(), std::vector<std::string>(5, "eng"));
    EXPECT_EQ(script<button_options_s>("button_options").label(), "OPTIONS");
}

TEST_F(MainMenuTest, CheatKeysGrantMoneyAndOpenEveryEvent) {
    open_menu();
    // S alone must not be enough; the cheat needs both S and D held when F11 goes down.
    keys({Key::S}, Key::F11);  // D not held: nothing
    EXPECT_FALSE(dialog_open());
    keys({Key::S, Key::D}, Key::F11);
    EXPECT_EQ(profile().get_int("money"), 1000000);
    EXPECT_EQ(profile().get_int("event_open"), 25);
    ASSERT_TRUE(dialog_open());
    EXPECT_EQ(script<message_s>("message").text, button_play_s::cheat_text);
    EXPECT_EQ(script<message_s>("message").mode, 1);
    // Enter answers the dialog with OK. The answer comes back to the Play button as m_result, and
    // must not be taken for a press on Play.
    e.input.press(Key::Enter);
    frames(2);
    EXPECT_FALSE(dialog_open());
    EXPECT_EQ(script<button_play_s>("button_play").m_result, "ok");
    EXPECT_TRUE(loads.empty());
}

TEST_F(MainMenuTest, TheDebugKeysWaitWhileAWindowIsOpen) {
    open_menu();
    click_on(script<button_options_s>("button_options"));
    ASSERT_TRUE(options_open());
    keys({Key::S, Key::D}, Key::F11);
    keys({Key::S, Key::D}, Key::F12);
    EXPECT_FALSE(dialog_open());
    // The fixture sets no money, so 0 means that the F11 cheat did not run; it would have left
    // 1000000.
    EXPECT_EQ(profile().get_int("money"), 0);
    EXPECT_EQ(profile().get_text("second_launch"), "1") << "nothing cleared";
}

TEST_F(MainMenuTest, ClearMemoryThenOkStartsAgainFromTheFirstLaunch) {
    // A value unlike both an empty profile and the later default of 5000, so that a leftover would
    // be noticed.
    profile().set_int("money", 777);
    open_menu();
    keys({Key::S, Key::D}, Key::F12);
    // Accepts a wholly empty profile or one that has merely lost its launch mark.
    EXPECT_TRUE(profile().all().empty() || profile().get_text("second_launch").empty());
    ASSERT_TRUE(dialog_open());
    EXPECT_EQ(script<message_s>("message").text, "The game memory is clear.\nThe game starts again.");
    EXPECT_EQ(script<message_s>("message").mode, 1) << "the notice can be closed";
    // Empties the captured log first, so the line looked for below must come from the restart and
    // not from an earlier load.
    Log::clear_capture();
    e.input.press(Key::Enter);
    frames(2);
    ASSERT_EQ(e.scene().name(), "scene_splash");
    EXPECT_TRUE(sl::testing_menus::logged("VARS IS DEFAULT"));
    // The restart fills in starting values, not zeros: 5000 money and weapon level 3.
    EXPECT_EQ(profile().get_int("money"), 5000);
    EXPECT_EQ(profile().get_int("lvl_weapon"), 3);
    EXPECT_EQ(e.time.time_scale, 1);
    e.input.press(Key::Space);  // past the pictures
    frames(2);
    ASSERT_EQ(e.scene().name(), "scene_base");
    // The menu was loaded anew, so its buttons go through their start-up delay again before they
    // take a click.
    frames(6);
    click_on(script<button_play_s>("button_play"));
    EXPECT_EQ(loads, std::vector<std::string>{"scene_missions"});
}

}  // namespace
