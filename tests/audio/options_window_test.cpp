/*
 * Opens the options window over the menu and over a paused race, works its sliders, toggles and
 * buttons as a player would, and checks what reaches the profile, the screen and the sound
 * sources. One fixture supplies the input helpers and the lookups into the open window, and a
 * second one derived from it first loads a race and lets it run. The tests share the profile and
 * the engine held by the fixture, so a value set before the window opens shapes what the window
 * shows. Opening and closing are judged by the number of objects carrying the window's tag, and
 * pausing by the time scale.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "audio/button_close_s.hpp"
#include "audio/sound_engine_s.hpp"
#include "audio/button_music_s.hpp"
#include "audio/button_sound_s.hpp"
#include "audio/resoluton_slider_s.hpp"
#include "audio/slider_music_s.hpp"
#include "audio/sound_slider_s.hpp"
#include "foundation/resolution_list.hpp"
#include "menus/button_menu_s.hpp"
#include "options_fixture.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"

using namespace sl;

namespace {

// The real scenes; the event list is a stand-in that records its loads.
class OptionsWindow : public testing_gui::OptionsFixture {
protected:
    OptionsWindow() {
        // A fixed seed makes each test see the same random sequence, whichever tests ran before
        // it.
        Random::seed(3);
        add_game_scenes();
        e.scenes().add("scene_missions", [this](Scene&) { ++missions_loads; });
    }

    // Escape in a race, then past the window's start-up delay.
    void pause_race() {
        tap(Key::Escape);
        frames(6);
    }
    // Searches the whole scene, not just the window, and gives the first match or null. The null
    // answer is what lets a test state that a control is absent. The pointer belongs to the scene,
    // so look it up again after the window has closed and reopened.
    template <class T>
    T* window_script() {
        auto all = e.scene().find_all<T>();
        return all.empty() ? nullptr : all.front();
    }
    // Zero means the window is closed. Tests compare this with a count taken earlier instead of a
    // fixed number, so adding a control to the window does not break them.
    std::size_t window_objects() { return e.scene().find_all_with_tag("tag_options").size(); }
    // Grabs a horizontal slider's knob and lets it go with the knob centred on gui x.
    void drag_knob(option_slider& s, float to_x) {
        // The press has to land on the knob, so the pointer goes to its centre first. The move
        // gets a frame of its own while the button is still down, and the release comes after it,
        // so the slider sees press, drag and release in separate frames.
        point(s.button_x + s.button_width / 2, s.button_y + s.button_height / 2);
        click();
        frame();
        e.input.next_frame();
        point(to_x, s.button_y + s.button_height / 2);
        frame();
        unclick();
        frame();
        e.input.next_frame();
        frame();
    }
    // The pointer x that puts the knob at this value.
    static float knob_x_for(const option_slider& s, float v) {
        // The knob's left edge travels only width minus button_width, and half a knob is added to
        // reach its centre. With min_x 100, width 220 and button_width 20, the value 0.5 gives 100
        // + 100 + 10 = 210.
        return s.min_x + v * (s.width - s.button_width) + s.button_width / 2;
    }

    // Goes up each time scene_missions is built, so a test can tell a blocked button (0) from one
    // that worked once (1).
    int missions_loads = 0;
};

// The menu's window has sliders where the race's window has toggles. Both kinds edit the same
// stored volumes, so only one kind may be present at a time.
TEST_F(OptionsWindow, TheMenusWindowHoldsTheSlidersAndApplyAndOpensOnce) {
    open_menu_window();
    const std::size_t objects = window_objects();
    EXPECT_NE(window_script<slider_music_s>(), nullptr);
    EXPECT_NE(window_script<sound_slider_s>(), nullptr);
    EXPECT_NE(window_script<resoluton_slider_s>(), nullptr);
    EXPECT_EQ(window_script<button_music_s>(), nullptr) << "no toggle beside a slider of the same key";
    EXPECT_EQ(window_script<button_menu_s>(), nullptr);
    ASSERT_NE(window_script<button_close_s>(), nullptr);
    EXPECT_EQ(window_script<button_close_s>()->text, "APPLY");
    EXPECT_EQ(window_script<button_close_s>()->line_number, 4);
    // Presses the options button through its script while the window is already open. An unchanged
    // object count shows that no second window was stacked on the first.
    e.scene().find("button_options")->get<button_options_s>()->press();
    frame();
    EXPECT_EQ(window_objects(), objects) << "a second opening does nothing";
}

TEST_F(OptionsWindow, AKnobStopsAtTheEndsAndStoresHundredths) {
    open_menu_window();
    auto& music = *window_script<slider_music_s>();
    struct Case {
        float to;  // where the pointer lets go, as a slider value
        float value, stored;
    };
    // Positions beyond the track clamp, so -0.5 gives 0 and 1.7 gives 1. Between the ends the
    // value is cut to hundredths: 0.333 becomes 0.33, and the profile holds 33, a hundred times
    // the slider's value.
    for (const Case c : {Case{-0.5f, 0, 0}, Case{1.7f, 1, 100}, Case{0.333f, 0.33f, 33}, Case{0.5f, 0.5f, 50}}) {
        drag_knob(music, knob_x_for(music, c.to));
        // An exact comparison on purpose: the slider itself must hold the rounded value, not just
        // the profile.
        EXPECT_EQ(music.value, c.value) << "let go at " << c.to;
        EXPECT_FLOAT_EQ(profile().get_float("music_value"), c.stored) << "let go at " << c.to;
        EXPECT_EQ(music.me_enabled, 0);
    }
    auto& sound = *window_script<sound_slider_s>();
    // The second slider writes under its own key, on the same scale: 0.25 is stored as 25.
    drag_knob(sound, knob_x_for(sound, 0.25f));
    EXPECT_FLOAT_EQ(profile().get_float("sound_value"), 25);
}

TEST_F(OptionsWindow, ResolutionValuesPickTheirListEntry) {
    struct Case {
        float value;
        const char* text;
    };
    // The ends of the range give the first and last entries. The pair 0.11 and 0.12 pins down one
    // boundary: the second entry still holds at 0.11 and the third has taken over at 0.12.
    for (const Case c : {Case{0, "640x480"}, Case{0.05f, "800x600"}, Case{0.11f, "800x600"}, Case{0.12f, "1024x768"},
                         Case{1, "1600x900"}})
        EXPECT_EQ(resolution_text(c.value), c.text) << c.value;

    struct Stored {
        float resolution, music;
        float slider, music_slider;
    };
    // Out-of-range stored values, one pair too high and one too low. Music is stored in
    // hundredths, so 250 means 2.5 and clamps to 1, while the resolution is stored as the slider
    // value itself, so 7.5 clamps to 1 directly.
    for (const Stored c : {Stored{7.5f, 250, 1, 1}, Stored{-3, -40, 0, 0}}) {
        profile().set_float("resolution", c.resolution);
        profile().set_float("music_value", c.music);
        open_menu_window();
        EXPECT_EQ(window_script<resoluton_slider_s>()->value, c.slider) << "resolution " << c.resolution;
        EXPECT_EQ(window_script<slider_music_s>()->value, c.music_slider) << "music " << c.music;
        // Opening the window must also leave the stored number within 0 to 1, not only the slider
        // that shows it.
        EXPECT_GE(profile().get_float("resolution"), 0);
        EXPECT_LE(profile().get_float("resolution"), 1);
    }
    profile().set_text("resolution", "big");
    EXPECT_FLOAT_EQ(stored_resolution(), 0.4f) << "a stored text reads as the first-launch value";
    // NaN compares false with everything, so a clamp built on less-than and greater-than can let
    // it through. It has to be caught separately and read as the default.
    profile().set_float("resolution", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(stored_resolution(), 0.4f);
}

TEST_F(OptionsWindow, ApplySwitchesTheScreenSizeOnlyInFullScreen) {
    open_menu_window();
    auto& res = *window_script<resoluton_slider_s>();
    frames(4);
    EXPECT_EQ(res.label(), "RESOLUTION:1280x720");
    // The drag alone stores the value. The screen size is looked at only after the window has been
    // closed with its button.
    drag_knob(res, knob_x_for(res, 0));
    EXPECT_FLOAT_EQ(profile().get_float("resolution"), 0);
    click_on(*window_script<button_close_s>());
    EXPECT_EQ(window_objects(), 0u);
    EXPECT_EQ(e.screen.width, 1000) << "a window keeps its size";
    EXPECT_FLOAT_EQ(profile().get_float("resolution"), 0) << "the value stays stored for the next start";

    e.scene().find("button_options")->get<button_options_s>()->press();
    frames(6);
    // Full screen is switched on after the window has opened, so the choice between resizing and
    // keeping the size must be made on closing, not on opening.
    e.screen.fullscreen = true;
    // The first window's script went away with that window, so the slider is looked up afresh
    // rather than through res.
    auto& full = *window_script<resoluton_slider_s>();
    drag_knob(full, knob_x_for(full, 1));
    // P closes the window with the same effect as the APPLY button: value 1 picks the last entry,
    // 1600x900.
    tap(Key::P);
    EXPECT_EQ(window_objects(), 0u);
    EXPECT_EQ(e.screen.width, 1600);
    EXPECT_EQ(e.screen.height, 900);
    EXPECT_TRUE(e.screen.fullscreen);
}

// The race's window over a real race, paused with Escape.
class RaceOptionsWindow : public OptionsWindow {
protected:
    // Loading waits until SetUp because the scenes are registered in the base constructor. The 20
    // steps let the race get going before a test pauses it.
    void SetUp() override {
        load("scene0");
        e.run_steps(20);
    }
    // Looks through the children of each tagged object as well, since one sound object can keep
    // several sources on child objects, as the engine's does.
    std::vector<AudioSource*> tagged_sources() {
        std::vector<AudioSource*> out;
        for (Object* o : e.scene().find_all_with_tag("tag_sound"))
            for (AudioSource* s : o->get_in_children<AudioSource>()) out.push_back(s);
        return out;
    }
    // Follows the pointers without a check, so it is usable only while a scene with a
    // music_controller is loaded.
    AudioSource& music() { return *e.scene().find("music_controller")->get<AudioSource>(); }
};

// Three ways to open the window are tried in turn: Escape, the gamepad's Start and a driver's
// pause flag. Each opening is compared with the object count of the first, and each must stop
// time.
TEST_F(RaceOptionsWindow, EscapeOpensTheRacesWindowAndEscapeClosesIt) {
    pause_race();
    EXPECT_EQ(e.time.time_scale, 0);
    ASSERT_NE(window_script<button_close_s>(), nullptr);
    EXPECT_EQ(window_script<button_close_s>()->text, "CONTINUE");
    EXPECT_NE(window_script<button_music_s>(), nullptr);
    EXPECT_NE(window_script<button_sound_s>(), nullptr);
    EXPECT_NE(window_script<button_menu_s>(), nullptr);
    EXPECT_EQ(window_script<resoluton_slider_s>(), nullptr) << "the screen size is set in the menu only";
    EXPECT_EQ(music().volume(), 0) << "the pause silences every sound";
    const std::size_t objects = window_objects();
    tap(Key::Escape);
    EXPECT_EQ(window_objects(), 0u);
    EXPECT_EQ(e.time.time_scale, 1);
    // A few more frames with no new press: if the closing key were also read as an opening one,
    // the window would be back by now.
    frames(3);
    EXPECT_EQ(window_objects(), 0u) << "the closing Escape does not open it again";

    // The gamepad's Start does the same, held over several frames.
    e.input.pad.connected = true;
    // Sets both the held state and the press edge, runs one frame, then clears the edge while the
    // held state stays. The three extra frames are what show that holding Start does not toggle
    // the window again.
    auto start = [&](bool on) {
        e.input.pad.held[static_cast<int>(PadButton::Start)] = on;
        e.input.pad.went_down[static_cast<int>(PadButton::Start)] = on;
        frame();
        e.input.pad.went_down.fill(false);
        frames(3);
    };
    start(true);
    EXPECT_EQ(window_objects(), objects);
    start(false);
    EXPECT_EQ(window_objects(), objects) << "letting go of Start changes nothing";
    frames(6);
    start(true);
    EXPECT_EQ(window_objects(), 0u);
    EXPECT_EQ(e.time.time_scale, 1);

    // The pause flag of any driver opens it as it goes on.
    start(false);
    held_flags::set(input_source::autopilot, control::pause, true);
    frames(3);
    EXPECT_EQ(window_objects(), objects);
    EXPECT_EQ(e.time.time_scale, 0);
}

// Each click adds 10 % and wraps from 100 % to OFF. Sound begins at 80 %, so three clicks give 90,
// 100 and OFF, and a fourth gives 10. Music begins at 100 %, so its first click already turns it
// off.
TEST_F(RaceOptionsWindow, TogglesStepTheVolumesAndPlayingSoundsWaitForContinue) {
    pause_race();
    auto& sound = *window_script<button_sound_s>();
    auto& music_button = *window_script<button_music_s>();
    EXPECT_EQ(sound.label(), "SOUND: 80%");
    std::vector<std::string> labels;
    for (int k = 0; k < 3; ++k) {
        click_on(sound);
        labels.push_back(sound.label());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"SOUND: 90%", "SOUND: 100%", "SOUND: OFF"}));
    EXPECT_FLOAT_EQ(profile().get_float("sound_value"), 0);
    click_on(sound);
    EXPECT_FLOAT_EQ(profile().get_float("sound_value"), 10);
    // The sources are at 0 because of the pause. The new sound volume is in the profile by now but
    // must not reach them until the window closes, or they would be heard during the pause.
    for (AudioSource* s : tagged_sources()) EXPECT_EQ(s->volume(), 0) << "a playing sound keeps its volume";

    click_on(music_button);
    EXPECT_EQ(music_button.label(), "MUSIC: OFF");
    click_on(music_button);
    EXPECT_EQ(music_button.label(), "MUSIC: 10%");
    EXPECT_FLOAT_EQ(music().volume(), 0.1f) << "the music follows its toggle at once";

    // The log is cleared just before closing, so the error count covers only the volume refresh
    // and what else the close sets off.
    Log::clear_capture();
    click_on(*window_script<button_close_s>());
    EXPECT_EQ(window_objects(), 0u);
    EXPECT_EQ(e.time.time_scale, 1);
    EXPECT_EQ(Log::error_count(), 0) << (Log::captured().empty() ? "" : Log::captured().back());
    EXPECT_FLOAT_EQ(music().volume(), 0.1f);
    AudioSource* loop = e.scene().find("sound_engine")->get<sound_engine_s>()->sound_engine_loop;
    ASSERT_NE(loop, nullptr);
    EXPECT_FLOAT_EQ(loop->volume(), 0.1f);
    // By now each tagged object with a source of its own must have taken over the stored 10, that
    // is 0.1.
    for (Object* o : e.scene().find_all_with_tag("tag_sound")) {
        if (auto* s = o->get<AudioSource>()) {
            EXPECT_FLOAT_EQ(s->volume(), 0.1f) << o->name();
        }
    }
}

TEST_F(RaceOptionsWindow, AfterContinueTheEngineIsHeardAgain) {
    // The long run under throttle gives the engine loop a working volume before the pause silences
    // it. After closing, 60 more steps without throttle must leave it well above zero.
    held_flags::set(input_source::autopilot, control::accelerate, true);
    e.run_steps(500);
    pause_race();
    click_on(*window_script<button_close_s>());
    held_flags::set(input_source::autopilot, control::accelerate, false);
    e.run_steps(60);
    AudioSource* loop = e.scene().find("sound_engine")->get<sound_engine_s>()->sound_engine_loop;
    EXPECT_GT(loop->volume(), 0.2f) << "the engine loop is audible";
    EXPECT_FLOAT_EQ(music().volume(), 1);
}

TEST_F(RaceOptionsWindow, PClosesUnderADialogThatBlocksTheButtons) {
    pause_race();
    // An object with the tag tag_message is all it takes to stand for an open dialog.
    e.scene().create("dialog").set_tag("tag_message");
    auto& close = *window_script<button_close_s>();
    auto& end = *window_script<button_menu_s>();
    click_on(close);
    click_on(end);
    EXPECT_GT(window_objects(), 0u) << "the dialog blocks CONTINUE";
    EXPECT_EQ(missions_loads, 0) << "and END THE RACE";
    // The key is not held back by the dialog as the two buttons are, so the player can still leave
    // the pause.
    tap(Key::P);
    EXPECT_EQ(window_objects(), 0u);
    EXPECT_EQ(e.time.time_scale, 1);
}

TEST_F(RaceOptionsWindow, EndTheRaceGoesToTheEventListAndPaysNothing) {
    // Read before the race ends, so the check holds for whatever the profile starts with.
    const int money = profile().get_int("money");
    pause_race();
    click_on(*window_script<button_menu_s>());
    EXPECT_EQ(missions_loads, 1);
    EXPECT_EQ(e.time.time_scale, 1);
    EXPECT_EQ(profile().get_int("money"), money);
}

TEST_F(RaceOptionsWindow, ChineseTexts) {
    // The language is set before the pause because the window and its texts are created when the
    // pause begins.
    profile().set_text("language", "chi");
    pause_race();
    EXPECT_EQ(window_script<button_close_s>()->text, "继续");
    EXPECT_EQ(window_script<button_menu_s>()->text, "结束比赛");
}

}  // namespace
