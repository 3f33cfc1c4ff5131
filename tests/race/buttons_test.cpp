/*
 * Tests the race's on-screen controls: where they sit, how touches, the mouse, keys and a gamepad
 * become held controls, and what the gauge buttons draw. RaceButtons makes single buttons in a
 * bare engine, writes into the engine's input state, runs a frame and then reads the isPress
 * flags, held_flags or the GUI's draw commands. GaugeButtons loads a whole race through
 * RaceFixture instead and looks at the buttons of its race_buttons object. Input is plain state,
 * so a change shows only after the next frame. The held flags and the key bindings live outside
 * the scene, so tests that touch them have to put them back.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_source.hpp"
#include "race/Button_axlater_s.hpp"
#include "race/Button_camera_s.hpp"
#include "race/Button_left_s.hpp"
#include "race/Button_pause_s.hpp"
#include "race/Button_right_s.hpp"
#include "race/Button_rivers_s.hpp"
#include "race/button_attack_s.hpp"
#include "race/button_nitro_s.hpp"
#include "race/control_bindings.hpp"
#include "race/desktop_controls_s.hpp"
#include "race/pause_s.hpp"
#include "race_fixture.hpp"

using namespace sl;

namespace {

// The race buttons alone on a 1000 x 500 screen; positions in GUI pixels.
class RaceButtons : public ::testing::Test {
protected:
    // The held flags are cleared here as well as in the destructor, so a flag left on by a test of
    // another fixture cannot make a button look pressed.
    RaceButtons() {
        Log::set_echo(false);
        Log::clear_capture();
        e.screen.width = 1000;
        e.screen.height = 500;
        e.add_system(std::make_unique<GuiSystem>());
        held_flags::clear_all();
        register_race_templates(e.templates());
    }
    ~RaceButtons() override {
        held_flags::clear_all();
        Log::set_echo(true);
    }
    // Each call creates another object named "buttons" with a single component, so a test has just
    // the buttons it asks for. The scene owns the component; the reference is only borrowed.
    template <class T>
    T& make() {
        return e.scene().create("buttons").add<T>();
    }
    // One frame is 1/60 s, so frames(60) is a second; the fade test counts its times this way.
    void frame() { e.frame(1.0 / 60.0); }
    void frames(int n) {
        for (int k = 0; k < n; ++k) frame();
    }
    // Sets the state of one finger without running a frame, so several fingers can change within
    // the same frame. GUI y runs down from the top while input y runs up from the bottom: GUI 430
    // becomes 500 - 430 = 70. The 500 is the height set in the constructor, so a test that changes
    // the height must change this too.
    void touch(int id, float gx, float gy, TouchPhase phase) {
        // A known id is updated in place; a second entry with the same id would turn one finger
        // into two.
        for (auto& t : e.input.touches)
            if (t.id == id) {
                t = Touch{id, gx, 500 - gy, phase};
                return;
            }
        e.input.touches.push_back(Touch{id, gx, 500 - gy, phase});
    }
    // One phase of a touch plus the frame that handles it, not a whole press: a press needs a
    // Began call and later an Ended call.
    void tap(int id, float gx, float gy, TouchPhase phase) {
        touch(id, gx, gy, phase);
        frame();
    }
    void point(float gx, float gy) {
        e.input.pointer_x = gx;
        e.input.pointer_y = 500 - gy;
    }
    // Looks at the touch source alone, where held_flags::held also counts keys.
    static bool touch_flag(control c) { return held_flags::flag(input_source::touch, c); }

    Engine e;
    testing_race::TempProfile profile_file;
};

TEST_F(RaceButtons, LayoutOnA1000By500Screen) {
    struct Case {
        const char* what;
        screen_button* b;
        Rect r;
    };
    // The order matters, since the checks after the resize use indices 0, 2 and 4. The corner
    // buttons keep a margin of 10: left ends at 390 + 100 = 490 of 500, attack at 890 + 100 = 990
    // of 1000, and nitro ends at 880, 10 short of attack.
    const Case cases[] = {
        {"accelerator", &make<Button_axlater_s>(), {770, 380, 50, 100}},
        {"reverse", &make<Button_rivers_s>(), {675, 400, 75, 75}},
        {"left", &make<Button_left_s>(), {10, 390, 100, 100}},
        {"right", &make<Button_right_s>(), {120, 390, 100, 100}},
        {"attack", &make<button_attack_s>(), {890, 230, 100, 100}},
        {"nitro", &make<button_nitro_s>(), {780, 230, 100, 100}},
        {"camera", &make<Button_camera_s>(), {550, 0, 50, 50}},
        {"pause", &make<Button_pause_s>(), {450, 0, 50, 50}},
    };
    frame();
    for (const Case& c : cases) {
        EXPECT_NEAR(c.b->x, c.r.x, 1e-3f) << c.what;
        EXPECT_NEAR(c.b->y, c.r.y, 1e-3f) << c.what;
        EXPECT_NEAR(c.b->width, c.r.width, 1e-3f) << c.what;
        EXPECT_NEAR(c.b->height, c.r.height, 1e-3f) << c.what;
        EXPECT_EQ(c.b->mask_x, c.b->x) << c.what;
        EXPECT_EQ(c.b->mask_width, c.b->width) << c.what;
    }
    // Only the width doubles. Attack keeps its 110 from the right edge, so it moves to 2000 - 110
    // = 1890.
    e.screen.width = 2000;
    frame();
    EXPECT_NEAR(cases[2].b->x, 10, 1e-3f) << "left follows the screen every frame";
    EXPECT_NEAR(cases[4].b->x, 1890, 1e-3f) << "so does attack";
    EXPECT_NEAR(cases[0].b->x, 770, 1e-3f) << "the accelerator keeps its place from creation";
}

TEST_F(RaceButtons, FlagFollowsTheTouchThatBeganOnTheButton) {
    make<Button_axlater_s>();
    // The button runs a few frames with nothing down first, because a finger already down at its
    // creation would press nothing.
    frames(5);
    // (795, 430) is the middle of the accelerator's 50 x 100 rectangle at (770, 380); x = 600 lies
    // outside it.
    tap(1, 795, 430, TouchPhase::Began);
    EXPECT_TRUE(Button_axlater_s::isPress);
    EXPECT_TRUE(held_flags::held(control::accelerate));
    tap(1, 600, 430, TouchPhase::Moved);
    EXPECT_TRUE(Button_axlater_s::isPress) << "sliding off keeps it held";
    tap(1, 600, 430, TouchPhase::Ended);
    EXPECT_FALSE(Button_axlater_s::isPress) << "the touch ended elsewhere: released all the same";

    frame();
    tap(2, 600, 430, TouchPhase::Began);
    tap(2, 795, 430, TouchPhase::Moved);
    EXPECT_FALSE(Button_axlater_s::isPress) << "a touch sliding on presses nothing";
    tap(2, 795, 430, TouchPhase::Ended);
    EXPECT_FALSE(Button_axlater_s::isPress);
}

TEST_F(RaceButtons, TwoFingersOnTwoButtonsHoldBoth) {
    make<Button_left_s>();
    make<Button_axlater_s>();
    frames(5);
    // Only the second call runs a frame, so both fingers begin in the same one. Each button must
    // then follow its own finger: lifting finger 1 may not release the accelerator.
    touch(1, 60, 440, TouchPhase::Began);
    tap(2, 795, 430, TouchPhase::Began);
    EXPECT_TRUE(Button_left_s::isPress);
    EXPECT_TRUE(Button_axlater_s::isPress);
    tap(1, 60, 440, TouchPhase::Ended);
    EXPECT_FALSE(Button_left_s::isPress);
    EXPECT_TRUE(Button_axlater_s::isPress);
}

TEST_F(RaceButtons, MessageDialogBlocksAcceleratorAndReverseOnly) {
    auto& accel = make<Button_axlater_s>();
    make<Button_rivers_s>();
    make<Button_left_s>();
    frames(5);
    // A bare object with the tag is enough to block the pedals. It appears after the buttons have
    // run, so the block has to work on buttons already in use.
    e.scene().create("dialog").set_tag("tag_message");
    // The pointer rests on the accelerator, which would otherwise grow it to 1.05 as hovered; a
    // scale of 1 shows that the dialog stops the look as well as the press.
    point(795, 430);
    touch(1, 795, 430, TouchPhase::Began);
    touch(2, 700, 430, TouchPhase::Began);
    tap(3, 60, 440, TouchPhase::Began);
    EXPECT_FALSE(touch_flag(control::accelerate));
    EXPECT_FALSE(touch_flag(control::reverse));
    EXPECT_FLOAT_EQ(accel.scale, 1) << "and keeps its look";
    EXPECT_TRUE(touch_flag(control::left)) << "steering still reacts";
}

TEST_F(RaceButtons, MousePressOnAButtonActsAsATouch) {
    auto& accel = make<Button_axlater_s>();
    frames(5);
    point(795, 430);
    frame();
    EXPECT_FLOAT_EQ(accel.scale, 1.05f) << "hovered";
    // pointer_down marks the start of the press and pointer_held that it lasts. The second half of
    // the test needs both again, with the pointer off the button when the press starts.
    e.input.pointer_down = e.input.pointer_held = true;
    frame();
    EXPECT_TRUE(Button_axlater_s::isPress);
    EXPECT_FLOAT_EQ(accel.scale, 1.1f);
    point(300, 200);
    frame();
    EXPECT_TRUE(Button_axlater_s::isPress) << "held while the button stays down";
    e.input.pointer_held = false;
    e.input.pointer_up = true;
    frame();
    EXPECT_FALSE(Button_axlater_s::isPress) << "released wherever it goes up";

    point(300, 200);
    e.input.pointer_down = e.input.pointer_held = true;
    frame();
    point(795, 430);
    frame();
    EXPECT_FALSE(Button_axlater_s::isPress) << "a press that begins elsewhere presses nothing";
}

TEST_F(RaceButtons, FlagLeftOnByAnEarlierSceneGoesOffOnceNothingIsDown) {
    // Sets the touch flag with no touch behind it, as a scene left in mid-press would. No Ended
    // phase will come for it, so the button has to clear it by itself.
    held_flags::set(input_source::touch, control::right, true);
    make<Button_right_s>();
    frame();
    EXPECT_FALSE(Button_right_s::isPress);
}

TEST_F(RaceButtons, KeyboardDrivingFadesTheControlsAndAMouseMoveBringsThemBack) {
    make<desktop_controls_s>();
    make<Button_left_s>();
    make<Button_axlater_s>();
    // The alpha each button was last drawn with, by its rectangle's left edge.
    auto alpha_at = [&](float left) {
        // Stays -1 when nothing was drawn at that edge, which fails every check below instead of
        // passing for a faded button.
        float a = -1;
        for (const auto& c : e.system<GuiSystem>()->gui().commands())
            if (c.rect.x == left) a = c.tint.a;
        return a;
    };
    // The pointer is placed before the first frames and then left alone, so that no mouse movement
    // counts until it goes to 510.
    point(500, 100);
    frames(5);
    EXPECT_FLOAT_EQ(alpha_at(10), 1);
    e.input.press(Key::W);
    frames(170);  // 2.8 s of keyboard driving: still shown
    EXPECT_FLOAT_EQ(alpha_at(10), 1);
    EXPECT_FLOAT_EQ(alpha_at(770), 1);
    // 170 + 40 = 210 frames are 3.5 s, so the fade must be over within half a second of the 3 s
    // mark.
    frames(40);  // past 3 s and the fade
    EXPECT_FLOAT_EQ(alpha_at(10), 0) << "steering buttons faded out";
    EXPECT_FLOAT_EQ(alpha_at(770), 0) << "the pedal too";

    tap(1, 60, 440, TouchPhase::Began);
    EXPECT_TRUE(Button_left_s::isPress) << "a faded button still reacts to a touch";
    tap(1, 60, 440, TouchPhase::Ended);
    // W is still down, but a second after the touch is less than the 3 s of driving that hide the
    // controls. The 200 frames after it go past that again.
    frames(60);
    EXPECT_FLOAT_EQ(alpha_at(10), 1) << "the touch brought them back";

    frames(200);
    EXPECT_FLOAT_EQ(alpha_at(10), 0) << "keys still held: gone again";
    // Moving the mouse must win over driving, as W is still held here.
    point(510, 100);
    frame();
    point(510, 100);
    EXPECT_GT(alpha_at(10), 0) << "the first mouse move starts the fade in";
    frames(30);
    EXPECT_FLOAT_EQ(alpha_at(10), 1);
    e.input.release(Key::W);
    // Five seconds, well past the 3 s limit, so only the missing key can be what keeps the
    // controls on screen.
    frames(300);
    EXPECT_FLOAT_EQ(alpha_at(10), 1) << "no driving: they stay";
}

TEST_F(RaceButtons, KeysAndGamepadHoldControlsBesideTouches) {
    make<desktop_controls_s>();
    make<Button_axlater_s>();
    frames(5);
    tap(1, 795, 430, TouchPhase::Began);
    // The finger and the key hold the same control through separate sources; it goes off only when
    // both have let go.
    e.input.press(Key::W);
    frame();
    EXPECT_TRUE(held_flags::held(control::accelerate));
    e.input.release(Key::W);
    frame();
    EXPECT_TRUE(held_flags::held(control::accelerate)) << "the key going up never clears the finger's hold";
    tap(1, 795, 430, TouchPhase::Ended);
    EXPECT_FALSE(held_flags::held(control::accelerate));

    struct Case {
        const char* what;
        std::function<void(InputState&)> set;
        control c;
    };
    // Eight keys and then eight gamepad inputs, each group covering the same eight controls once.
    const Case cases[] = {
        {"Up", [](InputState& in) { in.press(Key::Up); }, control::accelerate},
        {"S", [](InputState& in) { in.press(Key::S); }, control::reverse},
        {"A", [](InputState& in) { in.press(Key::A); }, control::left},
        {"Right", [](InputState& in) { in.press(Key::Right); }, control::right},
        {"Space", [](InputState& in) { in.press(Key::Space); }, control::attack},
        {"Shift", [](InputState& in) { in.press(Key::LeftShift); }, control::nitro},
        {"C", [](InputState& in) { in.press(Key::C); }, control::camera},
        {"Escape", [](InputState& in) { in.press(Key::Escape); }, control::pause},
        {"right trigger", [](InputState& in) { in.pad.right_trigger = 0.8f; }, control::accelerate},
        {"pad B", [](InputState& in) { in.pad.held[static_cast<int>(PadButton::B)] = true; }, control::reverse},
        {"stick left", [](InputState& in) { in.pad.left_x = -0.9f; }, control::left},
        {"d-pad right", [](InputState& in) { in.pad.held[static_cast<int>(PadButton::DpadRight)] = true; },
         control::right},
        {"pad X", [](InputState& in) { in.pad.held[static_cast<int>(PadButton::X)] = true; }, control::attack},
        {"shoulder", [](InputState& in) { in.pad.held[static_cast<int>(PadButton::RightShoulder)] = true; },
         control::nitro},
        {"Back", [](InputState& in) { in.pad.held[static_cast<int>(PadButton::Back)] = true; }, control::camera},
        {"Start", [](InputState& in) { in.pad.held[static_cast<int>(PadButton::Start)] = true; }, control::pause},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh state with an idle gamepad connected, so the key cases
        // also show that an idle gamepad adds nothing.
        InputState in;
        in.pad.connected = true;
        c.set(in);
        const auto held = device_controls(in);
        // Goes through all controls, so an input that also holds a second control fails.
        for (int k = 0; k < control_count; ++k)
            EXPECT_EQ(held[static_cast<std::size_t>(k)], k == static_cast<int>(c.c)) << c.what << ", control " << k;
    }
    InputState unplugged;
    unplugged.pad.right_trigger = 1;
    EXPECT_FALSE(device_controls(unplugged)[0]) << "a gamepad that is not connected holds nothing";
}

TEST_F(RaceButtons, GaugeFramesAndHints) {
    struct Case {
        float count;
        int frame;
    };
    // The expected frames fit the count times 1.6, rounded down and stopped at 16: 3 gives 4.8 and
    // so frame 4, while 12 would give 19.2 and stays at 16.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 4}, Case{5, 8}, Case{10, 16}, Case{12, 16}})
        EXPECT_EQ(static_cast<int>(gauge_button::frame_for(c.count)), c.frame) << c.count << " left";
}

}  // namespace

namespace {

class GaugeButtons : public testing_race::RaceFixture {
protected:
    // Returns the commands of the last frame in drawing order. The pointers lead into the GUI's
    // own list, so use them before another frame runs.
    std::vector<const GuiCommand*> drawn(const std::string& texture) {
        std::vector<const GuiCommand*> out;
        for (const auto& c : e.system<GuiSystem>()->gui().commands())
            if (c.texture.name == texture) out.push_back(&c);
        return out;
    }
    // Needs a loaded race. The button is looked up at each call, so the result belongs to the
    // current scene even after a second load.
    button_attack_s* attack() { return e.scene().find("race_buttons")->get<button_attack_s>(); }
    button_nitro_s* nitro() { return e.scene().find("race_buttons")->get<button_nitro_s>(); }
};

TEST_F(GaugeButtons, NitroHintPulsesWithTheCarsCounterOnceTheRaceRuns) {
    // Levels go into the store before load(), because the car takes its charges from the profile
    // while it is set up.
    store().set_int("lvl_nitro", 3);
    load();
    step(30);
    EXPECT_EQ(nitro()->shift_alpha, 0) << "not before the start";
    car->start_race_now();
    while (car->button_rel != 0) step();
    // The loop above ends on the step that leaves the counter at 0, which is itself the first of
    // the 20 fading in; 19 more complete them. Another 21 bring the counter to 19 + 21 = 40.
    step(19);
    EXPECT_NEAR(nitro()->shift_alpha, 1.0f, 1e-4f) << "fades in over 20 steps";
    step(21);
    EXPECT_EQ(car->button_rel, 40);
    EXPECT_EQ(nitro()->shift_alpha, 0) << "out over 20, then restarts";
    frame();
    EXPECT_EQ(nitro()->curr_scale, gauge_button::frame_for(3));
    car->nitro_count = 0;
    step();
    EXPECT_EQ(nitro()->shift_alpha, 0);
}

TEST_F(GaugeButtons, TheFirstAttackPressWhereWeaponsAreBannedSaysSo) {
    struct Case {
        const char* scene;
        const char* language;
        std::vector<std::string> banners;
    };
    const Case cases[] = {{"scene7", "eng", {"WEAPONS ARE BANNED HERE"}},
                          {"scene13", "chi", {"本赛事禁止使用武器"}},
                          {"scene3", "eng", {}}};
    for (const Case& c : cases) {
        store().set_text("language", c.language);
        load(testing_race::TestTrack{.scene = c.scene});
        // The log sits on the "gui" object to collect the banner texts; adding it after load()
        // gives each scene an empty one.
        auto& log = e.scene().find("gui")->add<testing_race::banner_log>();
        for (int k = 0; k < 5; ++k) frame();
        // Two full presses, each with frames up and down, so a banner shown again on the second
        // press would appear twice in the log.
        for (int press = 0; press < 2; ++press) {
            e.input.press(Key::Space);
            frame();
            frame();
            e.input.release(Key::Space);
            frame();
            frame();
        }
        EXPECT_EQ(log.texts, c.banners) << c.scene << ": once, on the first press";
    }
}

TEST_F(GaugeButtons, HintStripsNameTheBoundKey) {
    // Both gauges need something left to use, or no hint strip would be drawn.
    store().set_int("lvl_weapon", 3);
    store().set_int("lvl_nitro", 3);
    load(testing_race::TestTrack{.scene = "scene3"});
    // "F" is compared as a whole label, because searching for the letter would also find it in
    // other texts, "LEFT SHIFT" among them.
    auto hint_labels = [&] {
        std::vector<std::string> out;
        for (const auto& c : e.system<GuiSystem>()->gui().commands())
            if (c.kind == GuiCommand::Kind::Label && (c.text.find("SPACE") != std::string::npos ||
                                                      c.text.find("SHIFT") != std::string::npos || c.text == "F"))
                out.push_back(c.text);
        return out;
    };
    frame();
    EXPECT_EQ(hint_labels(), (std::vector<std::string>{"SPACE", "LEFT SHIFT"}));
    control_map::bind_key(control::attack, Key::F);
    frame();
    EXPECT_EQ(hint_labels(), (std::vector<std::string>{"F", "LEFT SHIFT"}));
    // The binding is not part of the scene, so without this reset F would stay on attack for later
    // tests that press Space.
    control_map::reset();
}

TEST_F(GaugeButtons, AttackIsFadedWithoutHintWhereWeaponsAreBanned) {
    struct Case {
        const char* scene;
        float alpha;
        std::size_t hints;
    };
    store().set_int("lvl_weapon", 3);
    store().set_int("lvl_nitro", 3);
    // The levels are the same in all three scenes, so only the scene can cause the different alpha
    // and hint count.
    for (const Case c : {Case{"scene7", 0.6f, 0}, Case{"scene13", 0.6f, 0}, Case{"scene3", 1.0f, 1}}) {
        load(testing_race::TestTrack{.scene = c.scene});
        frame();
        const auto backs = drawn("ui/race_gauge_back");
        ASSERT_EQ(backs.size(), 2u) << c.scene;  // attack first, then nitro
        EXPECT_FLOAT_EQ(backs[0]->tint.a, c.alpha) << c.scene;
        EXPECT_EQ(drawn("ui/race_hint_attack").size(), c.hints) << c.scene;
        // Both gauges hold 3 and share this texture, hence two draws, even where attack is faded.
        EXPECT_EQ(drawn("ui/race_gauge_" + std::to_string(static_cast<int>(gauge_button::frame_for(3)))).size(), 2u)
            << "3 attacks and 3 charges show frame 4";
    }
}

}  // namespace

namespace {

TEST_F(RaceButtons, FingerDownBeforeTheButtonWaitsForANewTouch) {
    touch(1, 795, 430, TouchPhase::Began);
    frame();
    // The finger is already resting when the button is created, so the button never sees its Began
    // phase.
    touch(1, 795, 430, TouchPhase::Stationary);
    make<Button_axlater_s>();
    frames(6);
    tap(1, 795, 430, TouchPhase::Ended);
    EXPECT_FALSE(Button_axlater_s::isPress) << "the finger that was down at creation presses nothing";
    frames(2);
    tap(2, 795, 430, TouchPhase::Began);
    EXPECT_TRUE(Button_axlater_s::isPress) << "a new touch does";
}

}  // namespace
