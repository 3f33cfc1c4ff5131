/*
 * Follows the player from a selected event to the race: the start button checks the event and the
 * car, then loads the scene or opens a dialog that reports back to it. The same scene sells the
 * old car when it opens after a better one was bought, which changes several profile values at
 * once. The scene tests set the profile first, because the checks read event_open and the car
 * numbers from it. The sale tests need no scene, and the last one kills a child process to prove
 * that the sale is stored as a unit.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "career/back_missions_s.hpp"
#include "career/button_start_s.hpp"
#include "career/button_to_menu_s.hpp"
#include "career/old_car_sale.hpp"
#include "menus/button_info_s.hpp"
#include "career_fixture.hpp"

namespace sl::testing_career {
namespace {

class RaceEntry : public CareerFixture {
protected:
    button_start_s& start_button() { return script<button_start_s>("button_start"); }
    // Sets the selection without a row click, then runs a frame so that the scripts depending on
    // it can react.
    void select(int e) {
        list().selected_line = e;
        frame();
    }
};

// Exactly one of scene and dialog is set in each case.
struct EntryCase {
    int event_open, car, event;
    const char* scene;   // the scene loaded, or nullptr
    const char* dialog;  // the dialog text, or nullptr
};

TEST_F(RaceEntry, StartChecksTheEventAndTheCar) {
    // The order of the checks shows in the refusals. Event 1 with only event 0 open is reported as
    // blocked although there is no car either. Without a car, event 1 asks the player to buy one,
    // but event 3 gives the class message. Event 22 takes car 0 because its entry rank is 0,
    // whatever class it shows.
    const EntryCase cases[] = {
        {0, -1, 0, "scene0", nullptr},
        {0, -1, 1, nullptr, "The event is blocked!"},
        {1, -1, 1, nullptr, "You must buy a car.\nPlease follow to shop."},
        {5, -1, 3, nullptr, "Class of your car too low!\nYou must buy a new car!"},
        {10, 0, 7, nullptr, "Class of your car too low!\nYou must buy a new car!"},
        {10, 0, 3, "scene3", nullptr},
        {10, 1, 10, "scene10", nullptr},
        {24, 0, 22, "scene22", nullptr},
        {24, 0, 19, nullptr, "Class of your car too low!\nYou must buy a new car!"},
        {24, 3, 19, "scene19", nullptr},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "open " << c.event_open << ", car " << c.car << ", event " << c.event);
        profile().set_int("event_open", c.event_open);
        profile().set_int("car_number", c.car);
        // Equal car numbers mean there is no old car to sell. Otherwise the sale could open its
        // own dialog when the scene loads and change the money.
        profile().set_int("pre_car_number", c.car);
        open();
        settle();
        select(c.event);
        start_button().press();
        frame();
        if (c.scene) {
            EXPECT_EQ(e.scene().name(), c.scene);
            continue;
        }
        EXPECT_EQ(e.scene().name(), "scene_missions");
        message_s* d = dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->text, c.dialog);
        EXPECT_EQ(d->mode, 1);
        // The host is the object that receives the answer, which the button keeps in m_result.
        EXPECT_EQ(d->my_host.get(), &start_button().object());
    }
}

TEST_F(RaceEntry, ChineseRefusals) {
    profile().set_text("language", "chi");
    profile().set_int("event_open", 10);
    open();
    settle();
    select(1);
    start_button().press();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->text, "你必须买一辆车!\n请进入商店选择!");
    // OK closes it and tells the host.
    frames(2);
    e.input.press(Key::Enter);
    frames(2);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(start_button().m_result, "ok");
    // The test goes on in the same scene without open(), so it has to set the game time running
    // itself.
    e.time.time_scale = 1;
    select(5);
    start_button().press();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->text, "你的汽车的型号太低了!\n你必须买一辆新的车!");
}

TEST_F(RaceEntry, TheButtonWaitsForAnOpenEventAndADialogBlocksIt) {
    open();
    settle();
    button_start_s& b = start_button();
    // Dimmed to 0.75 while no event is selected, and full once an open one is.
    EXPECT_FLOAT_EQ(b.alpha, 0.75f);
    point(b.x + b.width / 2, b.y + b.height / 2);
    click();
    frame();
    e.input.next_frame();
    EXPECT_EQ(dialog(), nullptr);  // nothing selected: the click does nothing
    select(0);
    EXPECT_FLOAT_EQ(b.alpha, 1);
    // An open event is selected by now, so only the tagged object can keep this click from loading
    // the race.
    e.scene().create("dialog").set_tag("tag_message");
    click();
    frame();
    e.input.next_frame();
    EXPECT_EQ(e.scene().name(), "scene_missions");
    e.scene().destroy(*e.scene().find("dialog"));
    frames(5);  // the button counts its start-up frames while it is enabled
    click();
    frame();
    EXPECT_EQ(e.scene().name(), "scene0");
}

TEST_F(RaceEntry, ARowPressLightsTheRingOnlyForAnOpenEvent) {
    open();
    settle();
    button_start_s& b = start_button();
    // Event 3 is closed on a fresh profile, so show_ef() must leave the ring invisible.
    select(3);
    b.show_ef();
    EXPECT_EQ(b.ef_alpha, 0);
    select(0);
    b.show_ef();
    EXPECT_FLOAT_EQ(b.ef_scale, 0.7f);
    EXPECT_FLOAT_EQ(b.ef_alpha, 1);
    // Thirty fixed steps carry the scale from 0.7 to 3.7, 0.1 a step on average, while the ring
    // fades out. Stepping directly keeps the result independent of frame times.
    for (int k = 0; k < 30; ++k) e.fixed_step();
    EXPECT_NEAR(b.ef_scale, 3.7f, 1e-4);
    EXPECT_LE(b.ef_alpha, 1e-5);
}

TEST_F(RaceEntry, TheHintsShowWhileTheButtonsAreHovered) {
    for (const char* language : {"eng", "chi"}) {
        profile().set_text("language", language);
        const bool eng = std::string(language) == "eng";
        open();
        settle();
        select(0);
        frames(5);
        button_start_s& start = start_button();
        point(start.x + start.width / 2, start.y + start.height / 2);
        frame();
        // Both buttons write to this one hint object, so the reference stays good and the second
        // hover replaces the text.
        const auto& info = script<button_info_s>("button_info");
        EXPECT_EQ(info.text, eng ? "START THE RACE" : "开始比赛");
        EXPECT_FLOAT_EQ(info.alpha, 1);
        const auto& menu = script<button_to_menu_s>("button_to_menu");
        point(menu.x + menu.width / 2, menu.y + menu.height / 2);
        frame();
        EXPECT_EQ(info.text, eng ? "MAIN MENU" : "主菜单");
    }
}

TEST_F(RaceEntry, EscapeGoesToTheMenuUnlessADialogIsOpen) {
    open();
    frame();
    e.scene().create("dialog").set_tag("tag_message");
    e.input.press(Key::Escape);
    frame();
    e.input.next_frame();
    EXPECT_EQ(e.scene().name(), "scene_missions");
    e.scene().destroy(*e.scene().find("dialog"));
    // The same key in the same scene now works, which shows that the dialog alone held it back.
    e.input.press(Key::Escape);
    frame();
    EXPECT_EQ(e.scene().name(), "scene_base");
}

TEST_F(RaceEntry, ABetterCarSellsTheOldOneOnce) {
    profile().set_int("car_number", 2);
    profile().set_int("pre_car_number", 1);
    profile().set_int("car_cost", 2500);
    open();
    frame();
    // The sale credits 2550, clears car_cost and moves pre_car_number up to the current car.
    EXPECT_EQ(profile().get_int("money"), 5000 + 2550);
    EXPECT_EQ(profile().get_int("car_cost"), 0);
    EXPECT_EQ(profile().get_int("pre_car_number"), 2);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->text, "Good news!\nYour old car was sold at the auction!\nYou got: $2,550");
    EXPECT_FLOAT_EQ(script<back_missions_s>("back_drawer").money, 7550);

    // Coming back finds both car numbers at 2, so no second sale is due and the money stays at
    // 7550.
    open("scene_base");
    open();
    frame();
    EXPECT_EQ(profile().get_int("money"), 7550);
    EXPECT_EQ(dialog(), nullptr);
}

struct SaleCase {
    int car, pre, cost;
    int proceeds;  // -1: no sale
};

TEST(OldCarSale, ProceedsByTheOldCar) {
    const SaleCase cases[] = {
        {2, 1, 2500, 2550},  {1, 0, 0, 900},     {4, 3, 1000, 6300}, {4, 0, 1, 901},
        {0, -1, 0, -1},      // the first car bought is never sold
        {3, -1, 500, -1},    // nor a car bought with none before
        {1, 2, 0, -1},       // a lower car sells nothing
        {2, 2, 900, -1},     // the same car
        {7, 1, 0, -1},       // no such car
        {2, 9, 0, -1},       // no such old car
    };
    // The rows with impossible car numbers are logged as errors, so the echo is off for the table
    // and on again at the end for later tests.
    Log::set_echo(false);
    for (const SaleCase& c : cases) {
        const auto got = old_car_sale::proceeds(c.car, c.pre, c.cost);
        EXPECT_EQ(got.value_or(-1), c.proceeds) << c.car << " after " << c.pre;
    }
    Log::clear_capture();
    // 5 is the first number past the cars, as the table still sells for car 4.
    old_car_sale::proceeds(5, 1, 0);
    EXPECT_TRUE(Log::contains("old car sale: car_number 5 or pre_car_number 1 is no car"));
    Log::set_echo(true);
}

// A child sells a car over and over while it is killed at a random moment;
// every profile it leaves shows the sale whole or not at all.
TEST(OldCarSale, AKilledSaleIsWholeOrNothing) {
    // The fixed seed repeats the same 20 delays in each run, though where the child stands when it
    // is killed still depends on scheduling.
    std::mt19937 rng(18);
    std::uniform_int_distribution<int> delay_us(2000, 40000);
    for (int round = 0; round < 20; ++round) {
        testing_gui::TempProfile p;
        const std::string path = p.store->path();
        // The parent lets go of the store before fork(), so the child opens the file itself and
        // does not inherit an open store.
        set_profile(nullptr);
        p.store.reset();
        const pid_t child = fork();
        // A failed fork() returns -1, and kill() with -1 would signal every process this user may
        // signal.
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log::set_echo(false);
            ProfileStore store(path);
            set_profile(&store);
            // The loop has no exit, so the child never returns into the test runner and ends only
            // by the signal.
            for (;;) {
                // Before: car 1 replaced by car 2, 2500 in upgrades, 10000 cash.
                store.begin_batch();
                store.set_int("money", 10000);
                store.set_int("car_cost", 2500);
                store.set_int("car_number", 2);
                store.set_int("pre_car_number", 1);
                store.commit_batch();
                old_car_sale::settle();
            }
        }
        usleep(static_cast<useconds_t>(delay_us(rng)));
        // SIGKILL cannot be caught, so no destructor or late write tidies up the file.
        kill(child, SIGKILL);
        int status = 0;
        // Reaps the child and makes sure it is gone before the parent opens the profile.
        waitpid(child, &status, 0);
        ProfileStore after(path);
        const int money = after.get_int("money"), cost = after.get_int("car_cost"), pre = after.get_int("pre_car_number");
        // Only two states may be seen once a batch was stored: 10000, 2500 and 1 before the sale,
        // or 12550, 0 and 2 after it. A mix such as 12550 with car_cost still 2500 matches neither
        // and fails.
        const bool none = money == 10000 && cost == 2500 && pre == 1;
        const bool whole = money == 12550 && cost == 0 && pre == 2;
        // A child killed before its first commit leaves an empty profile, which is no half sale.
        const bool not_started = after.all().empty();
        EXPECT_TRUE(none || whole || not_started)
            << "round " << round << ": money " << money << ", car_cost " << cost << ", pre_car_number " << pre;
    }
}

}  // namespace
}  // namespace sl::testing_career
