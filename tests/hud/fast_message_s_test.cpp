/*
 * Drives the sliding text banner step by step and checks its position, text and sound. A
 * "set_fast_text" message to the "gui" object restarts the step counter rel: the banner slides in
 * up to 100, holds to 300, slides out and is hidden from 400. A new sound needs ten steps since
 * the last one, which is why several tests step ten times before sending. The fixture's template
 * stands for the sound, and sounds() counts the copies still in the scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hud/fast_message_s.hpp"
#include "hud/gui_s.hpp"
#include "hud_fixture.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/one_shot.hpp"
#include "platform/gui/gui.hpp"

using namespace sl;

namespace {

class FastMessageTest : public testing_hud::HudFixture {
protected:
    // The template and the banner's fields are set before start_all(), so the script starts with
    // its picture and sound in place.
    FastMessageTest() {
        // A clip longer than the banner keeps its sound: the banner removes it.
        e.templates().add("swoosh", [](Object& root) {
            // Three seconds of samples at 8000 Hz.
            OneShot::attach(root, AudioClip::from_float("swoosh", 8000, std::vector<float>(3 * 8000, 0.1f)));
        });
        gui = &e.scene().create("gui");
        banner = &gui->add<fast_message_s>();
        banner->image = Texture("banner");
        banner->sound_fast_message = Template("swoosh");
        start_all();
    }
    // Counts live objects, so a sound that has been removed no longer shows up; it is not a total
    // of sounds played.
    int sounds() { return static_cast<int>(named("swoosh").size()); }

    Object* gui = nullptr;
    fast_message_s* banner = nullptr;
};

TEST_F(FastMessageTest, StartsHiddenOffTheLeftEdge) {
    // Any rel from 400 on means hidden, so a banner that starts at 410 shows nothing until a text
    // arrives. Its x of minus its own width puts it just past the left edge.
    EXPECT_EQ(banner->rel, 410);
    EXPECT_FLOAT_EQ(banner->height, 35);
    EXPECT_FLOAT_EQ(banner->width, 175);
    EXPECT_FLOAT_EQ(banner->x, -175);
    EXPECT_FLOAT_EQ(banner->y, 250);
    EXPECT_FLOAT_EQ(banner->sound_value, 0.8f);
    step(5);
    draw();
    EXPECT_TRUE(drawn_with("banner").empty());
}

TEST_F(FastMessageTest, SlidesInHoldsSlidesOutAndHidesAfter399Steps) {
    step(10);  // the sound is free again
    gui->send("set_fast_text", std::string("LAST LAP!"));
    EXPECT_EQ(banner->text, "LAST LAP!");
    step();
    // The gap to the resting place at 0 is 175, so the first step covers 17.5 and ends at -157.5.
    EXPECT_FLOAT_EQ(banner->x, -175 * 0.9f) << "a tenth of the gap per step";
    step(98);
    // The gap shrinks by a factor of 0.9 a step and is not closed exactly: after 99 steps about
    // 0.005 is left. The hold is therefore compared with the value read here, not with 0.
    EXPECT_NEAR(banner->x, -175 * std::pow(0.9, 99), 1e-3);
    const float held = banner->x;
    step(201);  // rel 300
    EXPECT_FLOAT_EQ(banner->x, held) << "holds from 100 to 300";
    step();
    // Sliding out uses the same rule towards -175: a tenth of the remaining distance per step.
    EXPECT_FLOAT_EQ(banner->x, held - (held + 175) / 10) << "slides out from 301";
    // 1 + 98 + 201 + 1 + 98 = 399 steps since the text was sent.
    step(98);  // rel 399: still shown
    draw();
    ASSERT_EQ(drawn_with("banner").size(), 1u);
    const GuiCommand& back = *drawn_with("banner")[0];
    EXPECT_FLOAT_EQ(back.rect.x, banner->x);
    EXPECT_FLOAT_EQ(back.rect.width, 175);
    bool text_scaled = false;
    for (const auto& c : drawn())
        if (c.kind == GuiCommand::Kind::Label && c.text == "LAST LAP!")
            text_scaled = std::abs(c.matrix.a - 0.5f) < 1e-6f && std::abs(c.matrix.d - 0.5f) < 1e-6f;
    EXPECT_TRUE(text_scaled) << "text scaled by H x 0.001 about the banner";
    step();  // rel 400
    EXPECT_EQ(banner->rel, 400);
    draw();
    EXPECT_TRUE(drawn_with("banner").empty());
}

TEST_F(FastMessageTest, NewBannerReplacesTheOneShowingFromWhereItIs) {
    step(10);
    gui->send("set_fast_text", std::string("GOOD START!"));
    EXPECT_EQ(sounds(), 1);
    step(5);
    const float x = banner->x;
    // The banner is still sliding in, at about -103, so a reset of x would be noticed.
    gui->send("set_fast_text", std::string("PERFECT START!"));
    EXPECT_EQ(banner->text, "PERFECT START!");
    EXPECT_EQ(banner->rel, 0) << "the 400-step timer restarts";
    EXPECT_FLOAT_EQ(banner->x, x) << "no jump back to the edge";
    EXPECT_EQ(sounds(), 1) << "5 steps after the last sound: silent";
    step(5);
    gui->send("set_fast_text", std::string("LEADER BONUS!"));
    EXPECT_EQ(sounds(), 2) << "10 steps after the last sound: a new one";
}

TEST_F(FastMessageTest, SoundPlaysAtTheProfileVolumeAndGoesAfterASecond) {
    // The profile stores percent and the banner keeps a fraction. The message makes it read the
    // profile again, as the value read at the start was 0.8.
    profile_file.store->set_float("sound_value", 50);
    gui->send("refresh_volume");
    EXPECT_FLOAT_EQ(banner->sound_value, 0.5f);
    step(10);
    gui->send("set_fast_text", std::string("ATTACK BONUS!"));
    ASSERT_EQ(sounds(), 1);
    EXPECT_FLOAT_EQ(named("swoosh")[0]->get<AudioSource>()->volume(), 0.5f);
    // The sound object is still there 75 steps on and gone by 77, although its clip would play for
    // longer.
    step(75);
    EXPECT_EQ(sounds(), 1);
    step(2);
    EXPECT_EQ(sounds(), 0);
}

TEST_F(FastMessageTest, EveryBannerSenderReachesIt) {
    // The banners arrive as texts on "gui", beside the standings script.
    gui->add<gui_s>();
    // The newly added script has to be started too. Both scripts now sit on one object, and the
    // text must reach the banner without the other causing an error.
    start_all();
    for (const char* text : {"PERFECT START!", "GOOD START!", "BAD START!", "LEADER BONUS!", "LAST LAP!",
                             "ATTACK BONUS!", "完美的起步!", "攻击奖励!"}) {
        gui->send("set_fast_text", std::string(text));
        EXPECT_EQ(banner->text, text);
    }
    EXPECT_EQ(Log::error_count(), 0);
}

}  // namespace
