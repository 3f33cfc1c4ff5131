/*
 * Checks key and pad bindings at three levels: the control map with its profile rows, the controls
 * page in the real menu, and a running race. Binding a control changes its profile row,
 * control_map::current() follows the rows, and device_controls turns an input state into the
 * controls held. The map is shared by everything in a test, so a test that starts a second case
 * calls control_map::reset() first.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio/controls_page_s.hpp"
#include "audio/button_controls_s.hpp"
#include "audio/slider_music_s.hpp"
#include "options_fixture.hpp"
#include "platform/core/log.hpp"
#include "race/control_bindings.hpp"
#include "race/desktop_controls_s.hpp"
#include "race/player_car_s.hpp"

using namespace sl;

namespace {

class Controls : public testing_gui::OptionsFixture {
protected:
    // The controls the keyboard holds with only this key down.
    static std::array<bool, control_count> with_key(Key k) {
        // A fresh input state each time, so no key from an earlier check is still down.
        InputState in;
        in.press(k);
        return device_controls(in);
    }
    // Looks at one control only; a key that drives a second one as well would still pass, so tests
    // that care check the other control too.
    static bool drives(Key k, control c) { return with_key(k)[static_cast<std::size_t>(c)]; }
    static int errors_with(const std::string& part) {
        int n = 0;
        // The comparison adds 1 for each captured line that contains the text.
        for (const std::string& line : Log::captured()) n += line.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(Controls, TheDefaultsAreTheControlsTable) {
    const control_map& m = control_map::current();
    EXPECT_EQ(m, control_map::defaults());
    EXPECT_EQ(m.key_text(control::accelerate), "Up / W");
    EXPECT_EQ(m.key_text(control::nitro), "Left Shift / Right Shift");
    EXPECT_EQ(pad_line_name(m.pad(control::accelerate)), "righttrigger");
    EXPECT_EQ(pad_line_name(m.pad(control::left)), "-leftx");
    // Either key is enough alone, as each is pressed in an input state of its own.
    for (Key k : {Key::Up, Key::W}) EXPECT_TRUE(drives(k, control::accelerate));
    EXPECT_TRUE(drives(Key::Space, control::attack));
}

TEST_F(Controls, ABoundKeyDrivesItsActionAloneAndSwapsWithTheOldOne) {
    control_map::bind_key(control::attack, Key::F);
    EXPECT_TRUE(drives(Key::F, control::attack));
    // The empty braces make an array of all false, so this covers every control and not just
    // attack.
    EXPECT_EQ(with_key(Key::Space), (std::array<bool, control_count>{})) << "Space drives nothing now";
    EXPECT_EQ(profile().get_text("bind_attack_key"), "F");

    control_map::reset();
    // Space belongs to attack by default, so this is a swap: nitro gets Space and attack gets Left
    // Shift, the first of nitro's two keys.
    control_map::bind_key(control::nitro, Key::Space);
    const control_map& m = control_map::current();
    EXPECT_EQ(m.key(control::nitro), Key::Space);
    EXPECT_EQ(m.key(control::attack), Key::LeftShift) << "attack takes nitro's old key";
    EXPECT_EQ(profile().get_text("bind_attack_key"), "Left Shift");
    EXPECT_TRUE(drives(Key::LeftShift, control::attack));
    EXPECT_FALSE(drives(Key::LeftShift, control::nitro));
    EXPECT_FALSE(drives(Key::RightShift, control::nitro)) << "a rebound action keeps only its bound key";

    // A key that is only a default's second key leaves that action.
    control_map::reset();
    // W is the second key of accelerate, so nothing is swapped: accelerate loses W and keeps Up.
    control_map::bind_key(control::camera, Key::W);
    EXPECT_TRUE(drives(Key::W, control::camera));
    EXPECT_FALSE(drives(Key::W, control::accelerate));
    EXPECT_EQ(control_map::current().key_text(control::accelerate), "Up");

    // The pad is bound apart from the keys, and a button given to attack must stop driving
    // accelerate.
    control_map::bind_pad(control::attack, control_binding::on_button(control::attack, PadButton::A));
    InputState pad;
    pad.pad.connected = true;
    pad.pad.held[static_cast<int>(PadButton::A)] = true;
    const auto held = device_controls(pad);
    EXPECT_TRUE(held[static_cast<int>(control::attack)]);
    EXPECT_FALSE(held[static_cast<int>(control::accelerate)]);
    EXPECT_EQ(profile().get_text("bind_attack_pad"), "a");

    control_map::reset();
    EXPECT_EQ(control_map::current(), control_map::defaults());
    // reset() is seen in the profile too: the camera row, W a moment ago, names its default key
    // again.
    EXPECT_EQ(profile().get_text("bind_camera_key"), "C");
}

TEST_F(Controls, BadStoredRowsFallBackToTheirDefaultsWithOneLogLine) {
    struct Case {
        const char* key;
        const char* value;
        control row;
        Key expected;
    };
    // Three ways a row can be unusable: a name that is no key, a key that accelerate already
    // holds, and an empty text. The empty one counts as not set, so it falls back without a log
    // line.
    for (const Case c : {Case{"bind_left_key", "NoSuchKey", control::left, Key::Left},
                         Case{"bind_attack_key", "Up", control::attack, Key::Space},
                         Case{"bind_camera_key", "", control::camera, Key::C}}) {
        control_map::reset();
        // Written straight to the profile, because bind_key would swap the keys and never leave
        // such a row.
        profile().set_text(c.key, c.value);
        Log::clear_capture();
        // Read three times so that a warning repeated on each read would show up in the count
        // below.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(control_map::current().key(c.row), c.expected) << c.key << " " << c.value;
        EXPECT_EQ(errors_with("controls: default bindings"), std::string(c.value).empty() ? 0 : 1) << c.value;
    }
    control_map::reset();
    profile().set_text("bind_left_key", "NoSuchKey");
    // Two bad rows at once, one for a key and one for the pad: each falls back to its own default.
    profile().set_text("bind_nitro_pad", "+lefttrigger");
    EXPECT_TRUE(drives(Key::Left, control::left));
    EXPECT_EQ(pad_line_name(control_map::current().pad(control::nitro)), "y");
}

TEST_F(Controls, BindingsSurviveARestart) {
    control_map::bind_key(control::attack, Key::F);
    // The sign of the value picks the half of the axis. At 0.4 left takes the positive half, and
    // right gets left's old negative half in exchange.
    control_map::bind_pad(control::left, control_binding::on_axis(control::left, pad_axis::left_x, 0.4f));
    // A copy, since current() may change once another profile is set.
    const control_map before = control_map::current();
    const std::string file = profile().path();
    {
        ProfileStore reopened(file);
        // The second store reads the same file, so what it returns must have been written there
        // and not just kept in memory.
        set_profile(&reopened);
        EXPECT_EQ(control_map::from_profile(), before);
        EXPECT_EQ(control_map::from_profile().key(control::attack), Key::F);
        EXPECT_EQ(pad_line_name(control_map::from_profile().pad(control::right)), "-leftx") << "swapped";
        // Puts the fixture's store back before reopened goes out of scope, or the global profile
        // would point to a dead object.
        set_profile(profile_file.store.get());
    }
}

// The page in the real main menu.
class ControlsPage : public Controls {
protected:
    ControlsPage() {
        // The scenes have to be registered before the menu can be loaded by name.
        add_game_scenes();
        open_menu_window();
        // front() needs a button to exist, so this relies on the options window being open
        // already.
        auto* open = e.scene().find_all<button_controls_s>().front();
        open->press();
        frames(8);
        page = e.scene().find_all<controls_page_s>().front();
    }
    controls_page_s* page = nullptr;
};

TEST_F(ControlsPage, AClickedCellTakesTheNextKeyAndEscapeCancels) {
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(e.scene().find_all<slider_music_s>().empty()) << "the page replaces the window";
    const int attack = static_cast<int>(control::attack);
    click_on(page->key_cell(attack));
    // waiting_row is the row whose cell waits for input, or -1 when none does.
    EXPECT_EQ(page->waiting_row, attack);
    tap(Key::F);
    EXPECT_EQ(page->waiting_row, -1);
    EXPECT_EQ(control_map::current().key(control::attack), Key::F);

    click_on(page->key_cell(attack));
    tap(Key::Escape);
    EXPECT_EQ(page->waiting_row, -1);
    EXPECT_EQ(control_map::current().key(control::attack), Key::F) << "Escape binds nothing";

    click_on(page->pad_cell(attack));
    EXPECT_TRUE(page->waiting_pad);
    e.input.pad.connected = true;
    // tap() only handles keys, so the button press is set by hand for one frame.
    e.input.pad.went_down[static_cast<int>(PadButton::Y)] = true;
    frame();
    // Cleared by hand as well, or the next frames would see the button go down again.
    e.input.pad.went_down.fill(false);
    EXPECT_EQ(pad_line_name(control_map::current().pad(control::attack)), "y");
    EXPECT_EQ(pad_line_name(control_map::current().pad(control::nitro)), "x") << "nitro takes attack's old button";

    click_on(page->reset_rect());
    EXPECT_EQ(control_map::current(), control_map::defaults());

    // No cell is waiting now, so the same key that cancelled a binding above closes the page.
    tap(Key::Escape);
    EXPECT_EQ(e.scene().find_all<controls_page_s>().size(), 0u);
    EXPECT_EQ(e.scene().find_all<slider_music_s>().size(), 1u) << "Escape goes back to the options window";
}

TEST_F(ControlsPage, ChineseLabels) {
    profile().set_text("language", "chi");
    // The page is already open, so it has to read the language again before its labels change.
    page->read_language();
    EXPECT_EQ(page->action_label(control::nitro), "氮气加速");
    EXPECT_EQ(page->pad_text(control::left), "摇杆 ← / 十字键 ←");
}

// A real race: with attack bound to F, F fires and Space does not.
class ControlsInARace : public Controls {
protected:
    ControlsInARace() { add_game_scenes(); }
    // Shots left after holding a key for a while once the race has begun.
    int shots_after_holding(Key k) {
        // Every call loads the race anew, so shots used in an earlier call do not count in the
        // next.
        EXPECT_TRUE(e.load_scene_now("scene0"));
        auto* car = e.scene().find("player_car")->get<player_car_s>();
        // Waits until the race has begun and an opponent is in reach, but at most 3000 frames,
        // about 39 s of game time, so a race that never gets there fails below and does not hang.
        for (int f = 0; f < 3000 && (car->start_race != 1 || !car->closed_enemy); ++f) e.frame(1.0 / 76);
        EXPECT_TRUE(car->closed_enemy) << "an opponent ahead to fire at";
        const int before = car->shot;
        e.input.press(k);
        // Holds the key for 30 frames, about 0.4 s.
        for (int f = 0; f < 30; ++f) e.frame(1.0 / 76);
        e.input.release(k);
        e.input.next_frame();
        e.frame(1.0 / 76);
        // Positive when shots were used, 0 when the key did nothing.
        return before - car->shot;
    }
};

TEST_F(ControlsInARace, TheBoundKeyFires) {
    control_map::bind_key(control::attack, Key::F);
    EXPECT_GT(shots_after_holding(Key::F), 0);
    // Binding F moved attack off Space, and the binding must outlast the second scene load.
    EXPECT_EQ(shots_after_holding(Key::Space), 0);
}

}  // namespace
