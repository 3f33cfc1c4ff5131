/*
 * Plays the results screen shown after a race, from its creation to the next scene, and checks
 * what it draws, what it writes to the profile and where it leads. race() loads a scene, finish()
 * creates the screen and sends it place, time, prize and bonus, and steps() advances it. The
 * counter rel times the summary: amounts count up from 201 and input is taken from 301. Confirming
 * sets end, pays and records the result, and starts the closing animation that ends in a scene
 * load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ads/AdmobManager.hpp"
#include "foundation/gui_fixture.hpp"
#include "foundation/variables_s.hpp"
#include "hud/finish_gui_s.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui.hpp"
#include "race/player_car_s.hpp"

using namespace sl;
using sl::testing_gui::GuiFixture;

namespace {

// Fixed steps from the copy's creation until `rel` reaches n (rel counts from step 2).
std::int64_t steps_to_rel(int n) { return n + 1; }

// Stands in for the music controller and counts the "sound_down" messages it gets. The table maps
// the message text to the method, so the method runs through the normal message path.
struct sound_down_probe : Behaviour {
    int calls = 0;
    void sound_down() { ++calls; }
    const MessageTable& messages() const override {
        static const MessageTable t{{"sound_down", &sound_down_probe::sound_down}};
        return t;
    }
};

// A race scene with the player's car, a fresh first-launch profile, and a
// results template with plain picture names and counted sounds.
class FinishGuiTest : public GuiFixture {
protected:
    FinishGuiTest() {
        // The first-launch profile starts with 5000 money, the base of the sums checked below.
        variables_s::write_first_launch_values(profile());
        e.templates().add("results", [](Object& root) {
            auto& r = root.add<finish_gui_s>();
            r.medals = {"medal0", "medal1", "medal2"};
            // Numbers are named from 0, so place 4 shows "number3".
            for (std::size_t p = 0; p < r.numbers.size(); ++p) r.numbers[p] = Texture("number" + std::to_string(p));
            r.finish_text = "title_eng";
            r.finish_text_rus = "title_chi";
            r.black = "black";
            r.eff_line = "eff_line";
            r.sound_finish_gui = Template("slide");
            r.sound_medal = Template("pop");
            r.sound_money = Template("tick");
        });
        // These templates build nothing; creating one just raises its counter, so sounds holds how
        // often each was asked for.
        for (const char* name : {"slide", "pop", "tick"})
            e.templates().add(name, [this, name](Object&) { ++sounds[name]; });
        // Empty scenes under the names the screen may load next, so a test can tell them apart by
        // name.
        e.scenes().add("scene_missions", [](Scene&) {});
        e.scenes().add("scene_final", [](Scene&) {});
    }

    void race(const std::string& scene_name) {
        e.scenes().add(scene_name, [](Scene& s) {
            s.create("player_car").add<player_car_s>();
            s.create("music_controller").add<sound_down_probe>();
        });
        // The assertion returns from this helper only, leaving car unset if the load fails. The
        // pointer belongs to the loaded scene and goes out of date with the next load.
        ASSERT_TRUE(e.load_scene_now(scene_name));
        car = e.scene().find("player_car")->get<player_car_s>();
    }

    // What the controller does at the player's finish.
    finish_gui_s& finish(int place, Vec3 time = Vec3(1, 5, 20), int prize = 600, float bonus = 150) {
        // The messages go out before the copy runs its first step. The returned reference lasts
        // until the object is destroyed or the scene is replaced.
        Object* copy = e.scene().instantiate(Template("results"));
        copy->send("set_place", place);
        copy->send("set_time", time);
        copy->send("set_prize", prize);
        copy->send("set_bonus", bonus);
        return *copy->get<finish_gui_s>();
    }

    // n fixed steps, each followed by a frame that runs no step (update, GUI, loads).
    void steps(std::int64_t n) {
        // The frame after each step matters: updates, drawing and requested scene loads happen
        // there, not in the fixed step.
        for (std::int64_t k = 0; k < n; ++k) {
            e.fixed_step();
            input_frame();
        }
    }
    // A frame of no time lets the screen see input without moving rel, so a test can press a key
    // at an exact count.
    void input_frame() { e.frame(0); }
    void space() {
        // The key goes down before the frame and up after it, so one frame sees the press.
        e.input.press(Key::Space);
        input_frame();
        e.input.release(Key::Space);
    }
    // Finish in this place, confirm as soon as the prompt shows, then clear
    // the screen away so the next run starts in the same scene.
    void finish_and_confirm(int place, Vec3 time = Vec3(1, 5, 20)) {
        finish_gui_s& r = finish(place, time);
        steps(steps_to_rel(301));
        space();
        ASSERT_EQ(r.end, 1);
        // Removes the finished screen before its closing animation can load another scene; the
        // frame after it lets the removal take effect.
        e.scene().destroy(r.object());
        input_frame();
    }

    ProfileStore& store() { return profile(); }
    int key(const char* k) { return store().get_int(k); }

    player_car_s* car = nullptr;
    std::map<std::string, int> sounds;
};

// --- texts and numbers ------------------------------------------------------

TEST(FinishGuiTexts, TimeTextValueScoreAndSceneNumber) {
    EXPECT_EQ(finish_gui_s::time_to_string(Vec3(1, 5, 20)), "01:05:20");
    EXPECT_EQ(finish_gui_s::time_to_string(Vec3(12, 0, 7)), "12:00:07");
    EXPECT_EQ(finish_gui_s::time_to_string(Vec3(99, 59, 59)), "99:59:59");

    // The digits are read as one number, 01:05:20 as 10520. That keeps times in order but is not a
    // count of hundredths, as minutes and seconds end at 59.
    EXPECT_EQ(finish_gui_s::string_to_float("01:05:20"), 10520.0f);
    EXPECT_EQ(finish_gui_s::string_to_float("09:30:00"), 93000.0f);
    for (const char* no_time : {"NOTHING", "", ":", "01:0x:20", "-1:00:00", "1234567890"})
        EXPECT_FALSE(finish_gui_s::string_to_float(no_time).has_value()) << no_time;

    // The scores match 9000 minus a tenth of the value with its last digit dropped: 10459 gives
    // 9000 - 1045 = 7955. From 90000, a time of nine minutes, the score is 0.
    EXPECT_EQ(finish_gui_s::score_of(10520), 7948);
    EXPECT_EQ(finish_gui_s::score_of(10459), 7955);
    EXPECT_EQ(finish_gui_s::score_of(89991), 1);
    EXPECT_EQ(finish_gui_s::score_of(90000), 0);
    EXPECT_EQ(finish_gui_s::score_of(93000), 0);

    // Only "scene" followed by plain digits up to 24 names an event. The cases sit on the borders:
    // 24 and 25, three digits, a sign, a trailing letter, and the two menu scenes.
    const std::vector<std::pair<const char*, int>> scenes{
        {"scene0", 0},        {"scene7", 7},   {"scene24", 24}, {"scene25", -1},      {"scene99", -1},
        {"scene", -1},        {"scene5x", -1}, {"scene_x", -1}, {"scene_final", -1},  {"scene_missions", -1},
        {"scene123", -1},     {"", -1},        {"scene-1", -1}, {"scene+5", -1},
    };
    for (const auto& [name, n] : scenes) EXPECT_EQ(finish_gui_s::scene_number_of(name), n) << name;
}

// --- what a confirmation writes --------------------------------------------

struct OutcomeCase {
    const char* scene;
    int place;
    // The highest open event in the profile before the finish; the next field is what it must be
    // after confirming.
    int event_open_before;
    int event_open_after;
    int wins, losses;
};

class FinishGuiOutcome : public FinishGuiTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(FinishGuiOutcome, PaysCountsAndOpensOnlyAfterWinningTheHighestOpenEvent) {
    const OutcomeCase c = GetParam();
    race(c.scene);
    // Set after the scene is loaded and before the screen exists, so the confirmation works with
    // this value.
    store().set_int("event_open", c.event_open_before);
    finish_and_confirm(c.place);
    EXPECT_EQ(key("event_open"), c.event_open_after);
    EXPECT_EQ(key("gc_win"), c.wins);
    EXPECT_EQ(key("gc_lose"), c.losses);
    // 600 and 150 are the default prize and bonus of finish().
    EXPECT_EQ(key("money"), 5000 + 600 + 150) << "every place is paid";
    EXPECT_EQ(key("gc_money"), 750);
}

// The values run scene, place, open before, open after, wins, losses. In the first row event 5 is
// won while 5 is the highest open, so 6 opens; event 3 won at the same state leaves it at 5.
INSTANTIATE_TEST_SUITE_P(Table, FinishGuiOutcome,
                         ::testing::Values(OutcomeCase{"scene5", 1, 5, 6, 1, 0},   // the highest open event won
                                           OutcomeCase{"scene3", 1, 5, 5, 1, 0},   // an older event won
                                           OutcomeCase{"scene5", 2, 5, 5, 0, 1},   // second place opens nothing
                                           OutcomeCase{"scene99", 1, 0, 0, 1, 0},  // no event: nothing opens
                                           OutcomeCase{"scene_x", 1, 0, 0, 1, 0}));

TEST_F(FinishGuiTest, ANameThatIsNoEventRecordsNoTime) {
    race("scene99");
    finish_and_confirm(1);
    // Looks for the key itself, because reading a missing entry as a number would not show whether
    // one had been written.
    EXPECT_EQ(store().all().count("time_for_event99"), 0u);
    EXPECT_EQ(store().all().count("score_for_event99"), 0u);
    EXPECT_EQ(key("money"), 5750);
}

TEST_F(FinishGuiTest, BestTimeAndScore) {
    race("scene4");
    finish_and_confirm(2, Vec3(1, 5, 20));
    EXPECT_EQ(store().get_text("time_for_event4"), "01:05:20");
    EXPECT_EQ(store().get_text("score_for_event4"), "7948");

    // The same time again is no record: a score planted beside it stays.
    store().set_text("score_for_event4", "1234");
    // The planted score would be overwritten with 7948 if an equal time counted as a record.
    finish_and_confirm(1, Vec3(1, 5, 20));
    EXPECT_EQ(store().get_text("score_for_event4"), "1234");

    // 10459 is below 10520, so time and score are both replaced. The slower 10600 further down
    // leaves them alone.
    finish_and_confirm(1, Vec3(1, 4, 59));
    EXPECT_EQ(store().get_text("time_for_event4"), "01:04:59");
    EXPECT_EQ(store().get_text("score_for_event4"), "7955");

    finish_and_confirm(1, Vec3(1, 6, 0));
    EXPECT_EQ(store().get_text("time_for_event4"), "01:04:59") << "slower: kept";
}

TEST_F(FinishGuiTest, ASlowRunScoresZeroAndAStoredTextThatIsNoTimeCountsAsNoRecord) {
    race("scene6");
    // A text that does not parse counts as no earlier time, so even a slow run is stored. It takes
    // 93000, past the 90000 where the score reaches 0, and the bad text is logged.
    store().set_text("time_for_event6", "garbage");
    finish_and_confirm(3, Vec3(9, 30, 0));
    EXPECT_EQ(store().get_text("time_for_event6"), "09:30:00");
    EXPECT_EQ(store().get_text("score_for_event6"), "0");
    EXPECT_TRUE(Log::contains("time_for_event6 holds \"garbage\""));
}

TEST_F(FinishGuiTest, WinningTheLastEventCompletesTheGameAtOnceAndEndsInTheFinalScene) {
    race("scene24");
    store().set_int("event_open", 24);
    finish(1);
    // Checked before a single step has run, so neither the animation nor the confirmation can have
    // written it.
    EXPECT_EQ(key("game_completed"), 1) << "written by set_place, before anything else";
    steps(steps_to_rel(301));
    space();
    steps(200);
    EXPECT_EQ(e.scene().name(), "scene_final");
    // Winning event 24 still raises the counter, to 25, a number that no scene has.
    EXPECT_EQ(key("event_open"), 25);
}

TEST_F(FinishGuiTest, AnyOtherPlaceInTheLastEventReturnsToTheEventList) {
    race("scene24");
    finish(2);
    steps(steps_to_rel(301));
    space();
    // Read after the confirmation, so neither set_place nor the payout may have written the flag.
    EXPECT_EQ(key("game_completed"), 0);
    steps(200);
    EXPECT_EQ(e.scene().name(), "scene_missions");
}

TEST_F(FinishGuiTest, DestructionMasterNeedsAWinWithMoreThanFourKills) {
    struct Case {
        int place, kills, flag;
    };
    race("scene2");
    // The case that earns the flag comes last: the profile is shared by the three, and once
    // written the flag would spoil the cases expecting 0.
    for (const Case c : {Case{1, 4, 0}, Case{2, 5, 0}, Case{1, 5, 1}}) {
        // Has to be set before finish(), because the kills are looked at when the place arrives.
        car->enemys_kills = c.kills;
        finish(c.place);
        EXPECT_EQ(key("destruction_master"), c.flag) << "place " << c.place << ", kills " << c.kills;
    }
}

// --- the summary animation ---------------------------------------------------

TEST_F(FinishGuiTest, CountsTwentyDollarsAStepWithATickEverySixSteps) {
    race("scene1");
    finish_gui_s& r = finish(1, Vec3(1, 5, 20), 600, 150);
    steps(steps_to_rel(200));
    EXPECT_EQ(r.prize_count, 0);
    // Counting starts with the step that brings rel to 201.
    steps(1);
    EXPECT_EQ(r.prize_count, 20);
    EXPECT_EQ(r.bonus_count, 20);
    steps(6);  // rel 207
    EXPECT_EQ(r.bonus_count, 140);
    steps(1);
    // Seven steps gave 140; the eighth adds just the missing 10, so the count stops at the exact
    // amount and does not overshoot to 160.
    EXPECT_EQ(r.bonus_count, 150) << "150 after 8 counting steps";
    steps(21);  // rel 229
    EXPECT_EQ(r.prize_count, 580);
    steps(1);
    // 30 steps of 20 make 600. The longer of the two counts sets the end of the ticking, which
    // gives five ticks at one in six.
    EXPECT_EQ(r.prize_count, 600) << "600 after 30";
    steps(20);
    EXPECT_EQ(r.prize_count, 600);
    EXPECT_EQ(sounds["tick"], 5) << "a tick on counting steps 6, 12, 18, 24 and 30";
    EXPECT_EQ(sounds["slide"], 2) << "at rel 151 and 171";
    EXPECT_EQ(sounds["pop"], 2) << "title and medal";
}

TEST_F(FinishGuiTest, ConfirmingPaysTheFullAmountsEvenBeforeTheCountingEnds) {
    race("scene1");
    finish_gui_s& r = finish(1, Vec3(1, 5, 20), 20000, 150);
    // At 20 a step, 20000 takes 1000 counting steps and about a hundred have run, so paying the
    // number on display would fall far short.
    steps(steps_to_rel(301));
    EXPECT_LT(r.prize_count, 20000);
    space();
    EXPECT_EQ(key("money"), 5000 + 20150);
    EXPECT_EQ(key("gc_money"), 20150);
}

TEST_F(FinishGuiTest, InputBeforeRel301DoesNothingAndSpaceTwiceCommitsOnce) {
    race("scene1");
    finish_gui_s& r = finish(2);
    // One step short of the count at which input is accepted.
    steps(steps_to_rel(300));
    touch(0, 500, 250, TouchPhase::Began);
    click();
    space();  // a touch, a click and Space in one frame
    EXPECT_EQ(r.rel, 300);
    EXPECT_EQ(r.end, 0);
    EXPECT_EQ(key("gc_lose"), 0);
    // The touch and the click are taken away again; left in place they would confirm at 301
    // instead of the Space key under test.
    e.input.touches.clear();
    unclick();

    steps(1);
    space();
    // The second press lands while the screen is already closing. One loss and one payment show
    // that it is ignored.
    space();
    EXPECT_EQ(r.end, 1);
    EXPECT_EQ(key("gc_lose"), 1);
    EXPECT_EQ(key("money"), 5750);
}

TEST_F(FinishGuiTest, ATouchOrAClickConfirmsFromRel301) {
    race("scene1");
    finish_gui_s& touched = finish(2);
    steps(steps_to_rel(301));
    touch(0, 10, 10, TouchPhase::Began);
    input_frame();
    EXPECT_EQ(touched.end, 1);
    e.input.touches.clear();
    // The first screen has to go before the second is made, or it would go on running its closing
    // animation beside it.
    e.scene().destroy(touched.object());

    finish_gui_s& clicked = finish(2);
    steps(steps_to_rel(301));
    click();
    input_frame();
    EXPECT_EQ(clicked.end, 1);
    EXPECT_EQ(key("gc_lose"), 2);
}

TEST_F(FinishGuiTest, TheSimulationConfirmsAsSoonAsTheScreenTakesIt) {
    race("scene1");
    finish_gui_s& r = finish(1);
    // The last argument limits the steps it may run. 100 cannot reach rel 301, so it returns false
    // and confirms nothing.
    EXPECT_FALSE(finish_gui_s::confirm_when_ready(e, &r.object(), 100)) << "too few steps";
    EXPECT_EQ(r.end, 0);
    // Goes on from where the first call stopped and confirms at the first count that takes input.
    // With no screen, as in the last line of the test, it returns false.
    EXPECT_TRUE(finish_gui_s::confirm_when_ready(e, &r.object(), 1000));
    EXPECT_EQ(r.rel, 301);
    EXPECT_EQ(r.end, 1);
    EXPECT_EQ(key("gc_win"), 1);
    EXPECT_FALSE(finish_gui_s::confirm_when_ready(e, nullptr, 10));
}

TEST_F(FinishGuiTest, AtCreationItQuietsTheMusicAndAsksForAnAd) {
    race("scene1");
    e.scene().create("admob").add<AdmobManager>();
    // Empties the log so that the "failed." line below must come from this finish.
    Log::clear_capture();
    finish(1);
    input_frame();
    EXPECT_EQ(e.scene().find("music_controller")->get<sound_down_probe>()->calls, 1);
    EXPECT_TRUE(Log::contains("failed.")) << "the offline client has no ad";
}

TEST_F(FinishGuiTest, DrawsPlaceMedalAndTextsInFrontOfEverything) {
    race("scene1");
    store().set_text("language", "eng");
    finish(4);
    steps(1);
    EXPECT_TRUE(drawn_with("eff_line").empty()) << "nothing before step 2";
    steps(1);
    EXPECT_EQ(drawn_with("eff_line").size(), 3u);
    // Two steps have run already, so they are taken off the total that leads to rel 320.
    steps(steps_to_rel(320) - 2);
    for (const auto& c : drawn()) {
        if (c.kind == GuiCommand::Kind::Label || c.texture.name == "medal1" || c.texture.name == "eff_line") {
            EXPECT_EQ(c.depth, -2000) << "in front of everything";
        }
    }
    // Medals go by place in a way of their own: place 4 takes medal1 here, and place 2 takes
    // medal0 in the next test. The number picture is simply the place minus one.
    EXPECT_EQ(drawn_with("medal1").size(), 1u) << "place 4 takes the second medal";
    EXPECT_EQ(drawn_with("number3").size(), 1u);
    EXPECT_EQ(drawn_with("title_eng").size(), 1u);
    std::vector<std::string> labels;
    for (const auto& c : drawn())
        if (c.kind == GuiCommand::Kind::Label) labels.push_back(c.text);
    // Labels are collected by text and counted, as each one is drawn twice, once as its shadow.
    for (const char* text : {"PRIZE", "BONUS", "TIME", "$600", "$150", "01:05:20", "<-Touch To Continue->"})
        EXPECT_EQ(std::count(labels.begin(), labels.end(), text), 2) << text << ": shadow and text";
    // Commands are compared in the order they were issued; the last one is painted on top among
    // equal depths.
    EXPECT_EQ(drawn().back().texture.name, "eff_line") << "the highlights come last";
}

TEST_F(FinishGuiTest, SecondLanguageTexts) {
    race("scene1");
    // The language is stored before the screen is created. The title is a picture, so it changes
    // by texture name, while the labels change by text.
    store().set_text("language", "chi");
    finish(2);
    steps(steps_to_rel(320));
    EXPECT_EQ(drawn_with("title_chi").size(), 1u);
    EXPECT_EQ(drawn_with("medal0").size(), 1u);
    EXPECT_EQ(drawn_with("number1").size(), 1u);
    bool prize = false, prompt = false;
    for (const auto& c : drawn()) {
        prize |= c.text == "奖励";
        prompt |= c.text == "<-触摸屏幕继续->";
    }
    EXPECT_TRUE(prize);
    EXPECT_TRUE(prompt);
}

TEST_F(FinishGuiTest, AnUnknownNextSceneIsLoggedOnceAndTheScreenStays) {
    // Registers the name again with no builder, replacing the fixture's empty scene, so that the
    // load at the end of the closing animation fails.
    e.scenes().add("scene_missions", nullptr);
    race("scene8");
    finish(3);
    steps(steps_to_rel(301));
    space();
    // Far more than the closing animation needs, so a load attempted again on later steps would
    // show up as extra log lines.
    steps(400);
    EXPECT_EQ(e.scene().name(), "scene8");
    int lines = 0;
    for (const auto& l : Log::captured()) lines += l.find("cannot load scene \"scene_missions\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(FinishGuiTest, TheClosingAnimationLiftsThenFadesThenLoads) {
    race("scene1");
    finish_gui_s& r = finish(2);
    steps(steps_to_rel(301));
    space();
    ASSERT_EQ(r.end, 1);
    // Taken right after confirming and before another step, so the distances below are measured
    // from where the closing animation begins.
    const float tab = r.upper1_y, bar = r.base1_y, flag = r.finish_flag_y;
    steps(20);  // end_rel 20
    EXPECT_FLOAT_EQ(r.upper1_y, tab - 200);
    // The upper tab leaves first; the bar has not moved by step 20.
    EXPECT_FLOAT_EQ(r.base1_y, bar);
    steps(30);  // end_rel 50
    EXPECT_FLOAT_EQ(r.base1_y, bar - 300);
    EXPECT_FLOAT_EQ(r.finish_flag_y, flag - 100);
    // The fade to black starts only after the parts have lifted, so at step 50 nothing is darkened
    // yet.
    EXPECT_EQ(r.black_alpha, 0);
    steps(98);  // end_rel 148
    EXPECT_EQ(e.scene().name(), "scene1");
    // The load falls within these five steps. The screen goes away with its scene, so r must not
    // be read from here on.
    steps(5);
    EXPECT_EQ(e.scene().name(), "scene_missions");
}

}  // namespace
