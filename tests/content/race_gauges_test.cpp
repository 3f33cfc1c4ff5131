/*
 * Checks what add_race_gauges puts on the gui object: gauges that carry the track's map settings
 * and find the car, pictures that exist as files, and a banner that makes its sound. The fixture
 * puts a TrackSetup on the controller before the gauges are added, because they take their map
 * from it. The links to the car are checked after start_all().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "content/race_gauges.hpp"
#include "content/track_setup.hpp"
#include "hud/fast_message_s.hpp"
#include "hud/hp_bar_s.hpp"
#include "hud/hp_ef_s.hpp"
#include "hud/hud_fixture.hpp"
#include "hud/mini_map_s.hpp"
#include "hud/speedometer_s.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/asset_path.hpp"

using namespace sl;

namespace {

class RaceGaugesTest : public testing_hud::HudFixture {
protected:
    RaceGaugesTest() {
        auto& setup = e.scene().create("controller").add<TrackSetup>();
        setup.map_texture = "map_test";
        setup.map.global_size = 1.25f;
        setup.map.start_coords = Vec2(3, 4);
        setup.map.rechange = true;
        gui = &e.scene().create("gui");
    }
    // Owned by the scene and only borrowed here.
    Object* gui = nullptr;
};

TEST_F(RaceGaugesTest, GuiCarriesTheGaugesWithTheTrackMap) {
    const race_gauges g = add_race_gauges(*gui);
    start_all();
    EXPECT_EQ(gui->get<fast_message_s>(), &g.banner);
    EXPECT_EQ(g.map.curr_map, Texture("map_test"));
    EXPECT_FLOAT_EQ(g.map.global_size, 1.25f);
    EXPECT_EQ(g.map.start_coords, Vec2(3, 4));
    // The setup's true arrives in the gauge as the number 1.
    EXPECT_EQ(g.map.rechange, 1);
    EXPECT_EQ(g.health.player_s.get(), car);
    EXPECT_EQ(g.dial.car_s.get(), car);
}

TEST_F(RaceGaugesTest, EveryPictureIsAFileOfTheGame) {
    const race_gauges g = add_race_gauges(*gui);
    std::set<std::string> names{g.banner.image.name, g.dial.back_image.name, g.dial.arrow_image.name,
                                g.map.frame_image.name, g.map.enemy_image.name, g.map.player_image.name};
    for (const Texture& t : g.health.frames) names.insert(t.name);
    start_all();
    step(31);
    // The pictures of the flying bits are read from live hp_ef objects, so the health is cut to
    // make the bar throw them off.
    car->hp = 0.5f;
    step(2);
    const auto bits = named("hp_ef");
    ASSERT_EQ(bits.size(), 12u);
    names.insert(bits[0]->get<hp_ef_s>()->image1.name);
    names.insert(bits[0]->get<hp_ef_s>()->image2.name);
    // Six single pictures, ten frames of the health bar and two of the bits make 18. The set drops
    // duplicates, so a picture used twice would lower the count.
    EXPECT_EQ(names.size(), 6u + 10u + 2u);
    for (const std::string& n : names) {
        // Searching backwards from position 0 can match only at the start, so this is a test for a
        // prefix.
        ASSERT_EQ(n.rfind("ui/", 0), 0u) << n;
        EXPECT_TRUE(std::filesystem::exists(asset_path(n + ".svg"))) << n;
    }
}

TEST_F(RaceGaugesTest, BannerSoundIsTheSwoosh) {
    add_race_gauges(*gui);
    start_all();
    step(10);
    gui->send("set_fast_text", std::string("LAST LAP!"));
    const auto sounds = named("sound_fast_message");
    ASSERT_EQ(sounds.size(), 1u);
    const AudioSource* s = sounds[0]->get<AudioSource>();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->clip(), nullptr);
    EXPECT_EQ(s->clip()->name(), "banner_swoosh");
    step();
    EXPECT_TRUE(s->is_playing()) << "from its creation step on";
    EXPECT_EQ(Log::error_count(), 0);
}

TEST_F(RaceGaugesTest, MissingTrackSetupIsReported) {
    // An inactive controller counts as none: its setup still exists, yet the gauges must report it
    // as missing.
    e.scene().find("controller")->set_active(false);
    add_race_gauges(*gui);
    EXPECT_TRUE(Log::contains("mini map"));
}

}  // namespace
