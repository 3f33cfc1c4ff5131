#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/track_loader.hpp"
#include "platform/core/scene_registry.hpp"
#include "race_scene_fixture.hpp"

using namespace sl;
using json = nlohmann::json;
using ::testing::AllOf;
using ::testing::AnyOf;
using ::testing::HasSubstr;

namespace {
// A small valid track: a circle of radius 160 with one rival.
json small_track() {
    json centre = json::array();
    for (int i = 0; i < 16; ++i) {
        const double a = 6.28318530718 * i / 16;
        centre.push_back({160 * std::sin(a), 160 * std::cos(a)});
    }
    return {
        {"theme", "grass"},
        {"laps", 2},
        {"prizes", {1000, 500, 250, 0, 0, 0}},
        {"road", {{"width", 20}}},
        {"control_points", 50},
        {"centre", centre},
        {"rivals",
         {{{"driver", "Jason"},
           {"body", 2},
           {"weapon", 3},
           {"settings", {{"max_car_speed", 1.2}, {"acceleration", 0.005}, {"speed_correction", 0.1}}}}}},
    };
}

json figure_eight() {
    json centre = json::array();
    for (int i = 0; i < 24; ++i) {
        const double t = 6.28318530718 * i / 24;
        centre.push_back({300 * std::sin(t), 300 * std::sin(t) * std::cos(t)});
    }
    return centre;
}

std::string message_of(const json& doc, const std::string& file = "tracks/broken.json") {
    try {
        TrackLoader::parse(doc.dump(), file);
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}
}  // namespace

TEST(TrackLoader, ReadsAGoodFile) {
    const TrackData t = TrackLoader::parse(small_track().dump(), "small.json");
    EXPECT_EQ(t.laps, 2);
    EXPECT_EQ(t.control_points, 50);
    EXPECT_EQ(t.centre.size(), 16u);
    ASSERT_EQ(t.rivals.size(), 1u);
    EXPECT_EQ(t.rivals[0].body, 2);
    EXPECT_EQ(t.rivals[0].weapon, 3);
    EXPECT_FLOAT_EQ(t.road.width, 20);
}

TEST(TrackLoader, ABrokenFileGivesOneMessageNamingTheFileTheFieldAndWhatWasExpected) {
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        std::string field, expected;
    };
    const Case cases[] = {
        {"missing field", [](json& d) { d.erase("laps"); }, "laps: missing", "expected a whole number"},
        {"wrong type", [](json& d) { d["laps"] = "three"; }, "laps: expected a whole number", "got \"three\""},
        {"wrong type in a list", [](json& d) { d["centre"][3] = "north"; }, "centre[3]: expected a point", "got \"north\""},
        {"too few centre points", [](json& d) { d["centre"] = json::array({{0, 0}, {100, 0}}); },
         "centre: expected at least 3 points", "got [[0,0],[100,0]]"},
        {"centre line crosses itself", [](json& d) { d["centre"] = figure_eight(); },
         "centre: expected a loop that does not cross itself", "crosses at x="},
        {"too many control points", [](json& d) { d["control_points"] = 240; },
         "control_points: expected a whole number from 3 to 200", "got 240"},
        {"rival body out of range", [](json& d) { d["rivals"][0]["body"] = 7; },
         "rivals[0].body: expected a whole number from 0 to 6", "got 7"},
        {"height below the ground", [](json& d) { d["centre"][2] = {10, 150, -2}; },
         "centre[2][2]: expected a number from 0 to 200", "got -2"},
        {"unknown theme", [](json& d) { d["theme"] = "moon"; }, "theme: expected one of \"grass\"", "got \"moon\""},
        {"ramp off the road", [](json& d) { d["ramps"] = {{{"at", 0.2}, {"offset", 9}}}; },
         "ramps[0].offset: expected an offset that keeps it on the road", "got 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json doc = small_track();
        c.spoil(doc);
        EXPECT_THAT(message_of(doc), AllOf(HasSubstr("tracks/broken.json: "), HasSubstr(c.field), HasSubstr(c.expected)));
    }
    EXPECT_THAT(message_of(json::array()), HasSubstr("tracks/broken.json: the file: expected an object"));
    try {
        TrackLoader::parse("{\"laps\": 3,", "tracks/cut.json");
        ADD_FAILURE() << "a cut-off file loaded";
    } catch (const ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("tracks/cut.json: not valid JSON"));
    }
}

TEST(TrackLoader, RoadThatRunsIntoItselfOrTurnsTooTightIsRefused) {
    json close = small_track();
    // Two long straights 14 apart: the walls of one would stand on the other.
    close["centre"] = json::array({{0, 0}, {400, 0}, {400, 14}, {0, 14}});
    EXPECT_THAT(message_of(close), AnyOf(HasSubstr("centre: expected curves of radius at least"),
                                         HasSubstr("centre: expected stretches of road at least"),
                                         HasSubstr("centre: expected a loop that does not cross itself")));
    json steep = small_track();
    steep["centre"][4] = {steep["centre"][4][0], steep["centre"][4][1], 40};
    EXPECT_THAT(message_of(steep), HasSubstr("centre: expected slopes of at most 25%"));
}

TEST_F(RaceSceneTest, ABrokenTrackFileStopsTheLoadAndKeepsThePreviousScene) {
    const auto tracks = dir() / "tracks";
    std::filesystem::create_directories(tracks);
    std::ofstream(tracks / "scene1.json") << small_track().dump();
    json broken = small_track();
    broken["control_points"] = 240;
    std::ofstream(tracks / "scene2.json") << broken.dump();
    setenv("SCRAPLINE_ASSETS", dir().c_str(), 1);

    const bool first = engine().load_scene_now("scene1");
    const bool second = engine().load_scene_now("scene2");
    const bool missing = engine().load_scene_now("scene3");
    unsetenv("SCRAPLINE_ASSETS");

    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(missing);
    EXPECT_EQ(scene().name(), "scene1");
    EXPECT_NE(scene().find("player_car"), nullptr);
    EXPECT_TRUE(Log::contains("scene2.json: control_points: expected a whole number from 3 to 200, got 240"));
    EXPECT_TRUE(Log::contains("cannot load scene \"scene3\": no such scene"));
}
