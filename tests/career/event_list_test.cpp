/*
 * Drives the event list of the missions scene through simulated mouse, touch and wheel input and
 * through messages. The list shows six of 25 events, so its first line runs from 0 to 19, and
 * arrows, knob and wheel all end in the one upper_line. The tests compare that value with the
 * rows, the knob and the profile, which carries the position from one visit of the scene to the
 * next. A test opens the scene, lets it settle, acts, and then runs frames before it looks.
 */
#include <gtest/gtest.h>

#include "career/arrow_down_s.hpp"
#include "career/arrow_up_s.hpp"
#include "career/back_missions_s.hpp"
#include "career/event_catalogue.hpp"
#include "career/event_line_s.hpp"
#include "career/slidebar_s.hpp"
#include "career_fixture.hpp"

namespace sl::testing_career {
namespace {

class EventList : public CareerFixture {
protected:
    // Looked up again at each call, so it finds the row of the current scene after open() has
    // loaded a new one.
    event_line_s& row(int k) { return script<event_line_s>("event_line" + std::to_string(k)); }
    slidebar_s& bar() { return script<slidebar_s>("slidebar"); }

    std::vector<int> shown() {
        std::vector<int> out;
        for (int k = 0; k < 6; ++k) out.push_back(row(k).curr_event);
        return out;
    }
    std::vector<int> first_six_from(int first) {
        std::vector<int> out;
        for (int k = 0; k < 6; ++k) out.push_back(first + k);
        return out;
    }
    // The labels drawn this frame that start with `prefix`.
    std::vector<std::string> labels(const std::string& prefix) {
        std::vector<std::string> out;
        // Only labels that begin with the prefix count, not those that merely contain it.
        for (const auto& c : drawn())
            if (c.kind == GuiCommand::Kind::Label && c.text.rfind(prefix, 0) == 0) out.push_back(c.text);
        return out;
    }
    // Drags the knob with the mouse so that it stands at `value` of its travel.
    void drag_knob_to(float value) {
        // The knob is grabbed at its centre wherever it stands now, so the drag also works when an
        // earlier case left it halfway down.
        slidebar_s& b = bar();
        point(b.x + b.width / 2, b.button_y + b.button_height / 2);
        click();
        frame();
        e.input.next_frame();
        // The knob's top travels only until its bottom edge meets max_y, so its height comes off
        // the range. With min_y 100, max_y 500 and height 40, value 0.5 puts the top at 100 + 180
        // = 280 and the mouse at 300.
        const float knob_top = b.min_y + value * (b.max_y - b.button_height - b.min_y);
        point(b.x + b.width / 2, knob_top + b.button_height / 2);
        frames(2);
        unclick();
        frame();
        e.input.next_frame();
        frames(2);
    }
};

TEST_F(EventList, AFreshProfileShowsTheFirstSixWithPadlocks) {
    open();
    settle();
    EXPECT_EQ(shown(), first_six_from(0));
    // On a fresh profile event 0 alone is open, so the other five rows carry the padlock.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(row(k).locked, k == 0 ? 0 : 1) << "row " << k;
    EXPECT_EQ(script<arrow_up_s>("arrow_up").visible, 0);
    EXPECT_EQ(script<arrow_down_s>("arrow_down").visible, 1);
    EXPECT_FLOAT_EQ(bar().value, 0);
    EXPECT_EQ(bar().button_y, bar().min_y);
    EXPECT_EQ(list().selected_line, -1);
    const std::vector<std::string> rows = labels("Event: ");
    // Labels count from 1: events 0 and 5 read "Event: 1" and "Event: 6".
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Event: 1"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Event: 6"), rows.end());
    // No panel until a row is selected.
    EXPECT_TRUE(drawn_with("ui/missions_panel").empty());
}

TEST_F(EventList, TheFirstEventsValueColumnOnAFreshProfile) {
    // Only "chi" selects the Chinese catalogue; any other language reads English.
    const struct {
        const char* language;
        std::string column;
    } cases[] = {
        {"eng", "\n\n  NO\n  NO  \n  3 LAPS\n  5\n  ALLOWED\n  NOTHING\n  NOTHING"},
        {"rus", "\n\n  NO\n  NO  \n  3 LAPS\n  5\n  ALLOWED\n  NOTHING\n  NOTHING"},
        {"chi", "\n\n  没有\n  没有  \n  3 圈\n  5\n  允许\n  没有\n  没有"},
    };
    // The language is stored before open(), so each case sees a scene loaded with it already set.
    for (const auto& c : cases) {
        profile().set_text("language", c.language);
        open();
        settle();
        point(row(0).x + row(0).width / 2, row(0).y + row(0).height / 2);
        click();
        frames(2);
        EXPECT_EQ(list().selected_line, 0) << c.language;
        // The last two entries are time and score. The profile holds the word NOTHING in each
        // language; the Chinese column shows its own word in its place.
        EXPECT_EQ(list().event_info[0], c.column) << c.language;
        EXPECT_EQ(list().event_text[0].rfind(c.language == std::string("chi") ? "事件 1 - 过去的记忆.\n\n" : "Event 1 - Memories.\n\n", 0), 0u)
            << c.language;
    }
}

// 25 events less the 6 visible rows leave 19 as the last first line.
TEST_F(EventList, NineteenDownsReachTheLastEventsAndATwentiethIsSilent) {
    open();
    settle();
    auto& down = script<arrow_down_s>("arrow_down");
    for (int k = 0; k < 19; ++k) {
        down.press();
        frame();
    }
    frames(2);
    EXPECT_EQ(list().upper_line, 19);
    EXPECT_EQ(shown(), first_six_from(19));
    EXPECT_EQ(down.visible, 0);
    EXPECT_EQ(profile().get_int("upper_line"), 19);
    // The knob followed the arrows to the bottom.
    EXPECT_FLOAT_EQ(bar().value, 1);

    frames(15);  // past the click sound's gap
    // A click sound is an object in the scene, so an unchanged count right after press() shows
    // that none was made. Without the wait above, the gap between sounds could also explain the
    // silence.
    const std::size_t objects = e.scene().objects().size();
    down.press();
    EXPECT_EQ(e.scene().objects().size(), objects);  // no click sound
    frames(2);
    EXPECT_EQ(list().upper_line, 19);
    EXPECT_EQ(shown(), first_six_from(19));
    EXPECT_EQ(script<arrow_up_s>("arrow_up").visible, 1);
}

TEST_F(EventList, TheKnobStandsForTheNearestLineHalvesToEven) {
    // The 19 steps span the whole travel: 0.5 gives 9.5, which goes to the even 10, and 0.45 gives
    // 8.55, which goes to 9.
    const struct {
        float value;
        int line;
    } cases[] = {{0.5f, 10}, {0.45f, 9}, {1.0f, 19}, {0.0f, 0}};
    for (const auto& c : cases) {
        open();
        settle();
        drag_knob_to(c.value);
        EXPECT_NEAR(bar().value, c.value, 1e-6) << c.value;
        EXPECT_EQ(list().upper_line, c.line) << c.value;
        EXPECT_EQ(shown(), first_six_from(c.line)) << c.value;
        // Compared with the bar's own value, not c.value, because the pixel arithmetic may leave a
        // small rounding difference.
        EXPECT_FLOAT_EQ(profile().get_float("slider_value"), bar().value);
        EXPECT_EQ(profile().get_int("upper_line"), c.line);
    }
}

TEST_F(EventList, AFingerDragsTheKnobToo) {
    open();
    settle();
    slidebar_s& b = bar();
    const float cx = b.x + b.width / 2;
    // All three phases carry finger id 1, and the finger lifts where it last moved to, so the
    // release adds no travel of its own.
    touch(1, cx, b.button_y + b.button_height / 2, TouchPhase::Began);
    frame();
    e.input.next_frame();
    touch(1, cx, b.min_y + 0.5f * (b.max_y - b.button_height - b.min_y) + b.button_height / 2, TouchPhase::Moved);
    frame();
    touch(1, cx, b.min_y + 0.5f * (b.max_y - b.button_height - b.min_y) + b.button_height / 2, TouchPhase::Ended);
    frame();
    e.input.next_frame();
    frames(2);
    EXPECT_EQ(b.me_enabled, 0);
    EXPECT_EQ(list().upper_line, 10);
    EXPECT_FLOAT_EQ(profile().get_float("slider_value"), 0.5f);
}

// Tries all 20 first lines, because the knob's position is a float and has to round back to the
// line it came from. At 7/19 of the travel, about 0.368, line_of() must give 7 again.
TEST_F(EventList, EveryFirstLineSurvivesLeavingAndComingBack) {
    for (int line = 0; line <= 19; ++line) {
        open();
        settle();
        list().object().send("set_upper_line", line);
        frames(2);
        open("scene_base");
        open();
        frames(3);
        EXPECT_EQ(list().upper_line, line);
        EXPECT_EQ(shown(), first_six_from(line)) << line;
        EXPECT_EQ(slidebar_s::line_of(bar().value), line);
    }
}

// Both ways in are held to 0..19, the stored number when the scene opens and the message
// afterwards; a first line of 99 would leave the rows without events.
TEST_F(EventList, AStoredFirstLineOutOfRangeOpensAtTheNearestEnd) {
    const struct {
        int stored, line;
    } cases[] = {{-40, 0}, {99, 19}};
    for (const auto& c : cases) {
        profile().set_int("upper_line", c.stored);
        open();
        frames(3);
        EXPECT_EQ(list().upper_line, c.line) << c.stored;
        EXPECT_EQ(shown(), first_six_from(c.line)) << c.stored;
        EXPECT_EQ(slidebar_s::line_of(bar().value), c.line);
        // The knob's message cannot move it out either.
        list().object().send("set_upper_line", c.stored);
        EXPECT_EQ(list().upper_line, c.line);
    }
}

// 7948 + 8000 = 15948. Reading the leading digits of "12x" would give 15960, so a score counts
// only if the whole text is a number. The untouched events hold NOTHING and add nothing.
TEST_F(EventList, TheTotalScoreSumsTheRecordedScores) {
    profile().set_text("score_for_event4", "7948");
    profile().set_text("score_for_event9", "8000");
    profile().set_text("score_for_event12", "12x");  // no number: left out
    profile().set_text("score_for_event13", "");
    open();
    frames(3);
    EXPECT_FLOAT_EQ(script<back_missions_s>("back_drawer").score, 15948);
    EXPECT_EQ(profile().get_int("total_score"), 15948);
    EXPECT_FALSE(labels("15948").empty());
    EXPECT_FALSE(labels("$5,000").empty());
}

TEST_F(EventList, ChineseRowsAndPanel) {
    profile().set_text("language", "chi");
    open();
    settle();
    EXPECT_FALSE(labels("比赛轨道: 1").empty());
    point(row(0).x + row(0).width / 2, row(0).y + row(0).height / 2);
    click();
    frame();
    e.input.next_frame();
    frames(12);
    EXPECT_EQ(list().selected_line, 0);
    EXPECT_EQ(list().event_info[0],
              std::string("\n\n  没有\n  没有  \n  3 圈\n  5\n  允许\n  ") + "没有" + "\n  " + "没有");
    EXPECT_FALSE(labels("\n\n  条件:").empty());
}

TEST_F(EventList, SelectingARowShowsItsLetterAndConditions) {
    // Event 4 is the last open one, so this profile offers a finished event, an open one without a
    // record and a blocked event 5.
    profile().set_int("event_open", 4);
    profile().set_text("time_for_event4", "01:02:03");
    profile().set_text("score_for_event4", "7948");
    open();
    settle();
    // One step down makes event 1 the first line, and row 3 then stands for 1 + 3 = 4.
    list().object().send("scroll_down");
    frames(2);
    // Row 3 now shows event 4.
    point(row(3).x + row(3).width / 2, row(3).y + row(3).height / 2);
    click();
    frame();
    e.input.next_frame();
    frames(12);
    EXPECT_EQ(list().selected_line, 4);
    EXPECT_EQ(row(3).selected, 1);
    EXPECT_EQ(row(2).selected, 0);
    EXPECT_EQ(list().event_info[4], event_catalogue::parameter_row_eng(4) + "01:02:03\n  7948");
    EXPECT_FALSE(labels("Event 5 - Burning sun.\n\nMessage from Jason:\n").empty());
    EXPECT_FALSE(drawn_with("ui/missions_panel").empty());
    EXPECT_FLOAT_EQ(list().alpha, 1);

    // An event never finished shows NOTHING; a blocked one only says so.
    list().selected_line = 3;
    list().change();
    EXPECT_EQ(list().event_info[3], event_catalogue::parameter_row_eng(3) + "NOTHING\n  NOTHING");
    list().selected_line = 5;
    frame();
    EXPECT_FALSE(labels("\n\n\n\n\n\nTHE EVENT IS BLOCKED\n").empty());
    // The row label "Event: 6" has a colon and does not match this prefix, so only the title of a
    // letter could.
    EXPECT_TRUE(labels("Event 6").empty());
}

TEST_F(EventList, TheWheelScrollsButNotUnderADialog) {
    open();
    settle();
    e.input.wheel = -1;
    frame();
    e.input.next_frame();
    frame();
    EXPECT_EQ(list().upper_line, 1);
    e.input.wheel = 1;
    frame();
    e.input.next_frame();
    frame();
    EXPECT_EQ(list().upper_line, 0);

    // The tag alone marks an open dialog for the list; this object has no message_s script.
    e.scene().create("dialog").set_tag("tag_message");
    e.input.wheel = -1;
    frame();
    e.input.next_frame();
    frames(2);
    EXPECT_EQ(list().upper_line, 0);
}

}  // namespace
}  // namespace sl::testing_career
