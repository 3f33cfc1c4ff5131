/*
 * Opens message dialogs through the probe host and checks which buttons appear, what is drawn,
 * which answer comes back and that game time stands still meanwhile. A test opens a dialog, runs
 * frames so that its buttons come into being, presses a key or clicks a button's rectangle, and
 * then reads the host's answers, the number of tagged dialog objects and the time scale. Buttons
 * are looked up by their script, which gives null until they have been made, so frames must run
 * before a lookup.
 */
#include <gtest/gtest.h>

#include "menus/button_no_s.hpp"
#include "menus/button_ok_s.hpp"
#include "menus/button_yes_s.hpp"
#include "menus/message_s.hpp"
#include "menus_fixture.hpp"
#include "platform/gui/gui.hpp"

using namespace sl;
using sl::testing_menus::logged;
using sl::testing_menus::MenusFixture;

namespace {

class MessageDialogTest : public MenusFixture {};

// The press text is at once the button to click, the answer expected and the name of the generated
// test, so each case needs its own, made of letters, digits or underscores.
struct AnswerCase {
    const char* press;  // "yes", "no" or "ok"
    int mode;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.press << " in mode " << c.mode; }

class DialogAnswerTest : public MessageDialogTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(DialogAnswerTest, APressSendsOneAnswerAndRemovesTheDialog) {
    const AnswerCase c = GetParam();
    open("Buy it?", c.mode);
    EXPECT_EQ(e.time.time_scale, 0) << "time stops as the dialog appears";
    frames(6);  // buttons made, start-up delay over
    // The dialog and its buttons share one tag: mode 2 gives 1 + 2 = 3 objects, mode 1 gives 1 + 1
    // = 2.
    ASSERT_EQ(dialog_objects(), c.mode == 2 ? 3u : 2u);
    Rect target;
    if (std::string(c.press) == "yes") target = find_script<button_yes_s>()->rect();
    if (std::string(c.press) == "no") target = find_script<button_no_s>()->rect();
    if (std::string(c.press) == "ok") target = find_script<button_ok_s>()->rect();
    click_at(target);
    frames(2);
    // Comparing the whole list also catches an answer that is sent twice.
    EXPECT_EQ(host->answers, std::vector<std::string>{c.press});
    EXPECT_EQ(host->m_result, c.press);
    EXPECT_EQ(dialog_objects(), 0u);
    EXPECT_FALSE(host->my_message) << "the dialog object is gone";
    EXPECT_EQ(e.time.time_scale, 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, DialogAnswerTest,
                         ::testing::Values(AnswerCase{"yes", 2}, AnswerCase{"no", 2}, AnswerCase{"ok", 1}),
                         [](const auto& info) { return std::string(info.param.press); });

TEST_F(MessageDialogTest, YesStandsLeftAndNoRightOfTheCentre) {
    open("Sure?", 2);
    frames(2);
    const auto* yes = find_script<button_yes_s>();
    const auto* no = find_script<button_no_s>();
    ASSERT_TRUE(yes && no);
    // 1000 x 500: a = 50; YES at W/2 - 1.5a, NO at W/2 + 0.5a, both at 0.615 H.
    EXPECT_FLOAT_EQ(yes->x, 425);
    // 500 + 25 = 525. With a width of 50 YES ends at 475, so the gap from 475 to 525 is centred on
    // 500.
    EXPECT_FLOAT_EQ(no->x, 525);
    EXPECT_FLOAT_EQ(yes->y, 307.5f);
    EXPECT_FLOAT_EQ(no->y, 307.5f);
    EXPECT_FLOAT_EQ(yes->width, 50);
    EXPECT_EQ(find_script<button_ok_s>(), nullptr);
}

TEST_F(MessageDialogTest, YesAndNoShowTheirLanguagesPicture) {
    for (const char* lang : {"eng", "chi"}) {
        profile().set_text("language", lang);
        open("?", 2);
        frames(6);
        const bool eng = std::string(lang) == "eng";
        EXPECT_EQ(drawn_with(eng ? "ui/message_yes_eng" : "ui/message_yes_chi").size(), 1u) << lang;
        EXPECT_EQ(drawn_with(eng ? "ui/message_no_eng" : "ui/message_no_chi").size(), 1u) << lang;
        for (const GuiCommand* c : drawn_with(eng ? "ui/message_no_eng" : "ui/message_no_chi")) EXPECT_EQ(c->depth, -2000);
        e.input.press(Key::Escape);  // nothing answers a YES/NO dialog but its buttons
        e.input.press(Key::Enter);
        frame();
        // Still the dialog and two buttons, so neither key closed it. The click below needs the NO
        // button to exist.
        ASSERT_EQ(dialog_objects(), 3u);
        click_at(find_script<button_no_s>()->rect());
        frame();
        // The next language opens its dialog on the same host, so this one must be gone first.
        ASSERT_EQ(dialog_objects(), 0u);
    }
}

TEST_F(MessageDialogTest, ReturnAnswersOkOnTheDialogsFirstFrame) {
    open("Bought!", 1);
    // Pressed before the dialog has run a frame, so the key has to be read in its very first one.
    e.input.press(Key::Enter);
    frame();
    EXPECT_EQ(host->answers, std::vector<std::string>{"ok"});
    frame();
    EXPECT_EQ(dialog_objects(), 0u);
    EXPECT_EQ(e.time.time_scale, 1);
}

TEST_F(MessageDialogTest, ReturnAnswersOkDuringTheButtonsStartUpDelay) {
    open("Bought!", 1);
    frames(2);
    // Shows that the key really comes inside the delay; with the delay over, the test would prove
    // nothing about it.
    ASSERT_LT(find_script<button_ok_s>()->time, 5);
    e.input.press(Key::Enter);
    frames(2);
    EXPECT_EQ(host->answers, std::vector<std::string>{"ok"});
}

TEST_F(MessageDialogTest, ModeZeroHasNoButtonAndIgnoresReturn) {
    open("Wait.", 0);
    frames(3);
    for (int k = 0; k < 5; ++k) {
        e.input.press(Key::Enter);
        frame();
    }
    // Only the dialog itself is tagged here, and with no button to answer it, time stays stopped.
    EXPECT_EQ(dialog_objects(), 1u);
    EXPECT_TRUE(host->answers.empty());
    EXPECT_EQ(e.time.time_scale, 0);
}

TEST_F(MessageDialogTest, AnUnknownButtonModeGivesAnOkDialog) {
    open("Odd.", 5);
    frames(2);
    EXPECT_TRUE(logged("button mode 5"));
    ASSERT_NE(find_script<button_ok_s>(), nullptr);
    e.input.press(Key::Enter);
    frames(2);
    EXPECT_EQ(host->answers, std::vector<std::string>{"ok"});
    EXPECT_EQ(e.time.time_scale, 1);
}

// Counts the fixed steps it sees.
struct step_counter : Behaviour {
    int steps = 0;
    void fixed_update() override { ++steps; }
};

TEST_F(MessageDialogTest, FixedStepsStopWhileADialogExists) {
    auto& counter = make<step_counter>("counter");
    frames(10);
    // Without this, a counter that never ran would pass the equality below.
    ASSERT_GT(counter.steps, 0);
    open("Paused by a question", 1);
    // Read after opening and before the next frame, so even one step let through would show.
    const int before = counter.steps;
    frames(30);
    EXPECT_EQ(counter.steps, before);
    e.input.press(Key::Enter);
    frames(10);
    EXPECT_GT(counter.steps, before);
}

TEST_F(MessageDialogTest, OpeningInsideAFixedStepStopsTheRestOfThatFramesSteps) {
    auto& counter = make<step_counter>("counter");
    frames(2);
    // A frame long enough for five steps; the dialog opens in the first one.
    struct opener : Behaviour {
        sl::testing_menus::probe_host* host = nullptr;
        // Takes the result of the call, so a refused opening is tried again in the next step.
        bool done = false;
        void fixed_update() override {
            if (!done) done = host->open_message(host->object(), "now", 1);
        }
    };
    auto& o = make<opener>("opener");
    o.host = host;
    const int before = counter.steps;
    e.frame(5.0 / 60.0);
    // The counter may run before the opener within the opening step, so 1 is allowed; 2 would mean
    // that a later step of the same frame still ran.
    EXPECT_LE(counter.steps - before, 1);
}

TEST_F(MessageDialogTest, TheTextIsDrawnOverTheBackdrop) {
    open("Line one\nLine two", 1);
    frame();
    const auto backs = drawn_with("ui/message_back");
    ASSERT_EQ(backs.size(), 1u);
    EXPECT_EQ(backs[0]->depth, -1000);
    EXPECT_FLOAT_EQ(backs[0]->tint.a, 0.9f);
    int labels = 0;
    for (const auto& c : drawn())
        if (c.kind == GuiCommand::Kind::Label && c.text == "Line one\nLine two") {
            ++labels;
            EXPECT_FLOAT_EQ(c.rect.y, 150);
            EXPECT_FLOAT_EQ(c.matrix.a, 0.5f) << "H / font_size";
        }
    EXPECT_EQ(labels, 2);
}

TEST_F(MessageDialogTest, AnAnswerWithTheHostGoneIsLoggedNotSent) {
    open("Bye", 1);
    frame();
    // The dialog now outlives its host and has to notice that when it answers. The fixture's host
    // pointer must not be used from here on.
    e.scene().destroy(host->object());
    e.input.press(Key::Enter);
    frames(2);
    EXPECT_EQ(dialog_objects(), 0u);
    EXPECT_TRUE(logged("host is gone"));
}

}  // namespace
