/*
 * Checks the object that prepares the player's profile when a menu scene loads. On a fresh profile
 * it writes a table of starting values; later creations keep those, write the language taken from
 * the system and set the screen from the stored resolution and mode. Pressing F9 with S and D held
 * wipes the profile and writes the table again. Each test has its own store, installed as the
 * global profile before the object is created. The last test covers a separate debug label.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/debug_info_s.hpp"
#include "foundation/variables_s.hpp"
#include "platform/gui/gui_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/store/profile_store.hpp"

using namespace sl;

namespace {
class VariablesTest : public testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/sl_vars_XXXXXX";
        dir = mkdtemp(tmpl);
        store = std::make_unique<ProfileStore>(dir + "/profile.db");
        set_profile(store.get());
        Log::set_echo(false);
        Log::clear_capture();
    }
    void TearDown() override {
        // The global pointer is cleared first, then the store is closed, and only then is the
        // folder under it removed.
        set_profile(nullptr);
        store.reset();
        std::filesystem::remove_all(dir);
        Log::set_echo(true);
    }
    // A fresh scene object with variables_s, as a menu scene load makes it.
    variables_s& create() { return e.scene().create("vars").add<variables_s>(); }
    // Counts how often the starting table was written, going by its log line; each match adds 1 to
    // n.
    int defaults_written() const {
        int n = 0;
        for (const auto& l : Log::captured()) n += l == "VARS IS DEFAULT";
        return n;
    }

    std::string dir;
    std::unique_ptr<ProfileStore> store;
    Engine e;
};
}  // namespace

TEST_F(VariablesTest, FreshProfileGetsTheFirstLaunchTable) {
    create();
    EXPECT_EQ(store->get_int("money"), 5000);
    EXPECT_EQ(store->get_int("car_number"), -1);
    EXPECT_EQ(store->get_int("pre_car_number"), -1);
    EXPECT_EQ(store->get_int("lvl_weapon"), 3);
    EXPECT_EQ(store->get_int("lvl_nitro"), 3);
    for (const char* k : {"lvl_engine", "lvl_tire", "lvl_armor", "lvl_hydra", "event_open", "camera_view"})
        EXPECT_EQ(store->get_int(k), 0) << k;
    for (int n = 0; n < 30; ++n) {
        EXPECT_EQ(store->get_text("time_for_event" + std::to_string(n)), "NOTHING");
        EXPECT_EQ(store->get_text("score_for_event" + std::to_string(n)), "NOTHING");
    }
    // Events run from 0 to 29; key 30 is unset and reads as empty text.
    EXPECT_EQ(store->get_text("time_for_event30"), "");
    EXPECT_FLOAT_EQ(store->get_float("resolution"), 0.4f);
    EXPECT_FLOAT_EQ(store->get_float("music_value"), 100);
    EXPECT_FLOAT_EQ(store->get_float("sound_value"), 80);
    EXPECT_EQ(store->get_text("second_launch"), "1");
    EXPECT_EQ(defaults_written(), 1);
}

TEST_F(VariablesTest, SecondCreationOnlyWritesTheLanguageAndAppliesTheResolution) {
    create();
    // A changed amount and a chosen language show which keys the second creation touches: money
    // stays, the language does not.
    store->set_int("money", 123);
    store->set_text("language", "eng");
    e.screen.system_language = "ChineseSimplified";
    create();
    EXPECT_EQ(store->get_int("money"), 123);
    EXPECT_EQ(defaults_written(), 1);
    // The system language wins over the player's choice at every creation.
    EXPECT_EQ(store->get_text("language"), "chi");
    EXPECT_EQ(e.screen.width, 1280);
    EXPECT_EQ(e.screen.height, 720);
    EXPECT_TRUE(e.screen.fullscreen);
}

TEST_F(VariablesTest, SystemLanguageNames) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // Only the simplified Chinese locales give chi; zh_TW and zh-Hant use the traditional script
    // and fall back to eng like the other languages in the list.
    const Case cases[] = {{"zh_CN.UTF-8", "chi"}, {"zh_SG", "chi"}, {"zh-Hans", "chi"}, {"zh", "chi"},
                          {"zh_TW", "eng"},       {"zh-Hant", "eng"}, {"en_US", "eng"}, {"ru_RU", "eng"}};
    for (const auto& c : cases)
        EXPECT_STREQ(variables_s::language_for_system(language_name_for_locale(c.locale)), c.language) << c.locale;
}

TEST_F(VariablesTest, ResolutionChoices) {
    struct Case {
        float resolution;
        float screen_mode;
        int w, h;
        bool full;
    };
    // Mode 1 takes its size from the resolution and fills the screen; modes 0 and 2 give a 960 x
    // 540 window, for 0.4 and 0.9 alike.
    const Case cases[] = {
        {0.0f, 1, 640, 480, true},   {0.4f, 1, 1280, 720, true}, {0.5f, 1, 1280, 768, true},
        {1.0f, 1, 1600, 900, true},  {0.4f, 0, 960, 540, false}, {0.9f, 2, 960, 540, false},
        {1.2f, 1, 1600, 900, true},  // a stored value past an end reads as that end
        {-0.5f, 1, 640, 480, true},
    };
    // Marks the profile as used, so creation keeps the resolution and mode stored below instead of
    // writing the starting table over them.
    store->set_text("second_launch", "1");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.resolution << " mode " << c.screen_mode);
        store->set_float("resolution", c.resolution);
        store->set_float("screen_mode", c.screen_mode);
        // A size that matches no case, so the expected one can only come from this creation.
        e.screen.set_resolution(777, 333, false);
        create();
        EXPECT_EQ(e.screen.width, c.w);
        EXPECT_EQ(e.screen.height, c.h);
        EXPECT_EQ(e.screen.fullscreen, c.full);
    }
}

TEST_F(VariablesTest, ClearMemoryKeysNeedSAndD) {
    create();
    store->set_int("money", 99999);
    store->set_int("event_open", 7);
    e.input.press(Key::F9);
    e.input.press(Key::S);
    e.frame(1.0 / 60);  // F9 with S only
    EXPECT_EQ(store->get_int("money"), 99999);
    // S stays down. F9 is let go first because the clearing answers to a fresh press of it, not to
    // its being held.
    e.input.release(Key::F9);
    e.frame(1.0 / 60);
    e.input.press(Key::D);
    e.input.press(Key::F9);
    e.frame(1.0 / 60);
    EXPECT_TRUE(Log::contains("Memory is clear"));
    EXPECT_EQ(store->get_int("event_open"), 0);
    // Written again at once, so the menu never reads a car the player never bought.
    EXPECT_EQ(store->get_int("money"), 5000);
    EXPECT_EQ(store->get_int("car_number"), -1);
    EXPECT_EQ(store->get_int("lvl_weapon"), 3);
    // One write at creation and one after the clearing.
    EXPECT_EQ(defaults_written(), 2);
    // Held F9 does not clear again.
    store->set_int("money", 1);
    e.frame(1.0 / 60);
    EXPECT_EQ(store->get_int("money"), 1);
}

TEST_F(VariablesTest, DebugInfoLabelCoversTheScreen) {
    // This fixture's engine starts without a GUI recorder, so the test adds one to have commands
    // to read.
    e.add_system(std::make_unique<GuiSystem>());
    e.screen.set_resolution(1280, 720, false);
    auto& info = e.scene().create("debug").add<debug_info_s>();
    info.font.size = 20;
    e.frame(1.0 / 60);
    const auto& cmds = e.system<GuiSystem>()->gui().commands();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].text, "debug info:\nS+D+F11 = cheat mode\nS+D+F12 = clear memory");
    EXPECT_FLOAT_EQ(cmds[0].rect.width, 1280);
    EXPECT_FLOAT_EQ(cmds[0].rect.height, 720);
    EXPECT_FLOAT_EQ(cmds[0].style.size, 20);
}
