/*
 * Checks that a track text is either read into a TrackData or refused with a ContentError that
 * says where and why. Most tests start from one small valid document, spoil a single thing in it
 * and hand its text to the parser, so the message can be traced to that change. Others go through
 * files on disk, and the last one loads scenes through the engine to see what a refused file does
 * to the scene already running. The documents are built anew for each case, so no damage carries
 * over.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <filesystem>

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
    // Sixteen points 22.5 degrees apart, from (0, 160) at i = 0 to (160, 0) at i = 4. The loop is
    // about 1000 units round, so the 50 control points lie some 20 apart.
    json centre = json::array();
    for (int i = 0; i < 16; ++i) {
        const double a = 6.28318530718 * i / 16;
        centre.push_back({160 * std::sin(a), 160 * std::cos(a)});
    }
    // The JSON library reads a braced list as an object when its items are all pairs that begin
    // with a string, and as an array otherwise. That is why the rivals need one more pair of
    // braces: the outer one makes the list, the next one the rival in it.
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

// The curve passes through the origin at i = 0 and again at i = 12, half a turn later, so the loop
// crosses itself there.
json figure_eight() {
    json centre = json::array();
    for (int i = 0; i < 24; ++i) {
        const double t = 6.28318530718 * i / 24;
        centre.push_back({300 * std::sin(t), 300 * std::sin(t) * std::cos(t)});
    }
    return centre;
}

// Goes through text so that the parser meets what it would read from a file. Only ContentError is
// caught; another kind of exception leaves this helper and fails the calling test.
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
    // Must stop the test when the count is wrong, as the next lines index the first rival.
    ASSERT_EQ(t.rivals.size(), 1u);
    EXPECT_EQ(t.rivals[0].body, 2);
    EXPECT_EQ(t.rivals[0].weapon, 3);
    EXPECT_FLOAT_EQ(t.road.width, 20);
}

TEST(TrackLoader, ABrokenFileGivesOneMessageNamingTheFileTheFieldAndWhatWasExpected) {
    // `spoil` changes a valid document in place; `field` and `expected` are pieces that must both
    // occur in the resulting message.
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        std::string field, expected;
    };
    // Several numbers are chosen to look valid once narrowed: 4294967296 cut to 32 bits is 0,
    // which is a legal seed, so the range has to be tested on the wide value. Others sit just past
    // a limit, such as 401 centre points against 400. The overlong lap is a square with sides of
    // 5800, which makes 23200 against 20000. The ramp offset of 9 is within -20 to 20, yet is
    // refused because the road is only 20 wide.
    const Case cases[] = {
        {"missing field", [](json& d) { d.erase("laps"); }, "laps: missing", "expected a whole number"},
        {"wrong type", [](json& d) { d["laps"] = "three"; }, "laps: expected a whole number", "got \"three\""},
        {"wrong type in a list", [](json& d) { d["centre"][3] = "north"; }, "centre[3]: expected a point", "got \"north\""},
        {"too few centre points", [](json& d) { d["centre"] = json::array({{0, 0}, {100, 0}}); },
         "centre: expected from 3 to 400 points", "got [[0,0],[100,0]]"},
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
        // Values far beyond what a track holds: refused before anything is built.
        {"centre point a million kilometres out", [](json& d) { d["centre"][0][0] = 1e9; },
         "centre[0][0]: expected a number from -3000 to 3000", "got 1000000000"},
        {"centre point beyond a float", [](json& d) { d["centre"][1][1] = 1e39; },
         "centre[1][1]: expected a number from -3000 to 3000", "got 1e+39"},
        {"prize past the int range", [](json& d) { d["prizes"][0] = 2147483648LL; },
         "prizes[0]: expected a whole number from 0 to 1000000", "got 2147483648"},
        {"negative prize", [](json& d) { d["prizes"][5] = -1; }, "prizes[5]: expected a whole number from 0", "got -1"},
        {"laps past every integer", [](json& d) { d["laps"] = 18446744073709551615ULL; },
         "laps: expected a whole number from 1 to 99", "got 18446744073709551615"},
        {"seed past the int range", [](json& d) { d["seed"] = 4294967296LL; },
         "seed: expected a whole number from 0 to 1000000000", "got 4294967296"},
        {"scenery count in the billions", [](json& d) { d["scenery"] = {{{"kind", "tree"}, {"count", 3000000000LL}}}; },
         "scenery[0].count: expected a whole number from 0 to 400", "got 3000000000"},
        {"ramp offset beyond a float", [](json& d) { d["ramps"] = {{{"at", 0.2}, {"offset", 1e39}}}; },
         "ramps[0].offset: expected a number from -20 to 20", "got 1e+39"},
        {"prop turned past a whole turn", [](json& d) { d["scenery"] = {{{"kind", "tree"}, {"offset", 30}, {"yaw", 1e30}}}; },
         "scenery[0].yaw: expected a number from -360 to 360", "got 1e+30"},
        {"unknown plant", [](json& d) { d["plants"] = {{"kinds", {"weed", "rose"}}}; },
         "plants.kinds[1]: expected one of \"flower_red\"", "got \"rose\""},
        {"no plants to choose from", [](json& d) { d["plants"] = {{"kinds", json::array()}}; },
         "plants.kinds: expected from 1 to 16 plants", "got []"},
        {"a million plant kinds", [](json& d) { d["plants"] = {{"kinds", json::array()}}; for (int i = 0; i < 1000000; ++i) d["plants"]["kinds"].push_back("weed"); },
         "plants.kinds: expected from 1 to 16 plants", "got [\"weed\",\"weed\","},
        {"unknown standing plant", [](json& d) { d["plants"] = {{"kinds", {"weed"}}, {"standing", "oak"}}; },
         "plants.standing: expected one of \"cactus\"", "got \"oak\""},
        {"plants inside the wall", [](json& d) { d["plants"] = {{"kinds", {"weed"}}, {"dist_from_road", 5}}; },
         "plants.dist_from_road: expected a number from", "got 5"},
        {"too many centre points", [](json& d) { d["centre"] = json::array(); for (int i = 0; i < 401; ++i) d["centre"].push_back({i, 0}); },
         "centre: expected from 3 to 400 points", "got [[0,0],[1,0],"},
        {"lap longer than the longest allowed", [](json& d) { d["centre"] = json::array({{-2900, -2900}, {2900, -2900}, {2900, 2900}, {-2900, 2900}}); },
         "centre: expected a lap of at most 20000 through its points", "got 23200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that one case's damage cannot cause the next one's
        // message.
        json doc = small_track();
        c.spoil(doc);
        EXPECT_THAT(message_of(doc), AllOf(HasSubstr("tracks/broken.json: "), HasSubstr(c.field), HasSubstr(c.expected)));
    }
    // Valid JSON of the wrong kind at the top level, where there is no field to name, so the
    // message says "the file" instead.
    EXPECT_THAT(message_of(json::array()), HasSubstr("tracks/broken.json: the file: expected an object"));
    try {
        // Parsed directly, because a JSON value cannot be dumped as a text that breaks off.
        TrackLoader::parse("{\"laps\": 3,", "tracks/cut.json");
        ADD_FAILURE() << "a cut-off file loaded";
    } catch (const ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("tracks/cut.json: not valid JSON"));
    }
}

// Hostile texts: each gives one ContentError naming the file, bounded in length.
TEST(TrackLoader, HostileTextsGiveOneShortMessageNamingTheFile) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    // Fifteen lists inside the document's own object make 16 levels, exactly the limit, so this
    // text must be refused for its type and not for its depth.
    const std::string nested15 = std::string(15, '[') + "1" + std::string(15, ']');
    const std::string huge_text = std::string(100000, 'x');
    // The small track with its laps written as `raw`.
    const auto laps = [](const std::string& raw) {
        // The swap is made in the text because values such as 1e999 cannot be held in a JSON
        // number. It relies on the dump having no spaces and on laps being 2: the 8 characters
        // replaced are the quoted key, the colon and the digit.
        std::string doc = small_track().dump();
        return doc.replace(doc.find("\"laps\":2"), 8, "\"laps\":" + raw);
    };
    struct Case {
        const char* what;
        std::string text;
        std::string expected;
    };
    // This document and the next are well-formed but hold a huge value in one field, so a message
    // that quoted the value in full would break the length limit below.
    json long_theme = small_track();
    long_theme["theme"] = huge_text;
    json wide_field = small_track();
    wide_field["laps"] = json::array();
    for (int i = 0; i < 100000; ++i) wide_field["laps"].push_back(i);
    const Case cases[] = {
        {"200,000 nested lists in a checked field", laps(deep), "nested more than 16 deep"},
        {"a number too big for a double", laps("1e999"), "not valid JSON"},
        {"a cut-off file", "{\"laps\": 3,", "not valid JSON"},
        {"nesting within the limit in a checked field", laps(nested15), "laps: expected a whole number"},
        {"a 100,000-letter theme", long_theme.dump(), "theme: expected one of"},
        {"100,000 numbers where laps go", wide_field.dump(), "laps: expected a whole number"},
        {"an unclosed 100,000-letter text", "{\"theme\": \"" + huge_text, "not valid JSON"},
        {"bytes that are no text", "{\"laps\": \xff\xfe\x01}", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            TrackLoader::parse(c.text, "tracks/hostile.json");
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            const std::string m = e.what();
            EXPECT_THAT(m, AllOf(HasSubstr("tracks/hostile.json: "), HasSubstr(c.expected)));
            // The limit covers the whole message, file name included; the failure output is cut to
            // the same length.
            EXPECT_LT(m.size(), 400u) << m.substr(0, 400);
            // By default the dump throws on a string that is not valid UTF-8, which makes it a
            // ready check of the message's bytes.
            EXPECT_NO_THROW(json(m).dump()) << "not UTF-8";  // a log line, whatever bytes the file holds
        }
    }
}

TEST(TrackLoader, AMissingFileAFolderOrAnEmptyFileIsNamedWithWhatIsWrong) {
    // The process number keeps test runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("sl_tracks_" + std::to_string(::getpid()));
    // Creates the parent folder as well, so it has to come before the empty file, which a stream
    // cannot create in a folder that does not exist.
    std::filesystem::create_directories(dir / "folder.json");
    std::ofstream(dir / "empty.json").flush();
    const struct {
        std::string file, expected;
    } cases[] = {
        {(dir / "absent.json").string(), "absent.json: no such file"},
        {(dir / "folder.json").string(), "folder.json: a folder, expected a track file"},
        {(dir / "empty.json").string(), "empty.json: not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            TrackLoader::load_file(c.file);
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.expected));
        }
    }
    // Reached even when a case fails, since the failures recorded in the loop do not end the test.
    std::filesystem::remove_all(dir);
}

TEST(TrackLoader, RoadThatRunsIntoItselfOrTurnsTooTightIsRefused) {
    json close = small_track();
    // Two long straights 14 apart: the walls of one would stand on the other.
    close["centre"] = json::array({{0, 0}, {400, 0}, {400, 14}, {0, 14}});
    // The layout breaks more than one rule: the straights are closer than the road's width of 20,
    // and the ends must turn round within 14 units. The test accepts whichever rule is reported.
    EXPECT_THAT(message_of(close), AnyOf(HasSubstr("centre: expected curves of radius at least"),
                                         HasSubstr("centre: expected stretches of road at least"),
                                         HasSubstr("centre: expected a loop that does not cross itself")));
    json steep = small_track();
    // The third number is the height. Point 4 rises to 40 while its neighbours, about 62 units
    // away, stay at 0, a slope of roughly 64%.
    steep["centre"][4] = {steep["centre"][4][0], steep["centre"][4][1], 40};
    EXPECT_THAT(message_of(steep), HasSubstr("centre: expected slopes of at most 25%"));
}

// The first scene must load before the others are tried, as it is the one that has to survive. The
// three refusals differ: a bad field, a file never written and a folder in the file's place.
TEST_F(RaceSceneTest, ABrokenTrackFileStopsTheLoadAndKeepsThePreviousScene) {
    const auto tracks = dir() / "tracks";
    std::filesystem::create_directories(tracks);
    std::ofstream(tracks / "scene1.json") << small_track().dump();
    json broken = small_track();
    broken["control_points"] = 240;
    std::ofstream(tracks / "scene2.json") << broken.dump();
    // The variable holds for the whole process, so it is set just before the loads and removed
    // before the results are checked.
    setenv("SCRAPLINE_ASSETS", dir().c_str(), 1);

    const bool first = engine().load_scene_now("scene1");
    const bool second = engine().load_scene_now("scene2");
    const bool missing = engine().load_scene_now("scene3");
    std::filesystem::create_directories(tracks / "scene4.json");
    const bool folder = engine().load_scene_now("scene4");
    unsetenv("SCRAPLINE_ASSETS");

    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(missing);
    EXPECT_FALSE(folder);
    // Checked after all three refusals, so none of them may have replaced or emptied the running
    // scene.
    EXPECT_EQ(scene().name(), "scene1");
    EXPECT_NE(scene().find("player_car"), nullptr);
    EXPECT_TRUE(Log::contains("scene2.json: control_points: expected a whole number from 3 to 200, got 240"));
    EXPECT_TRUE(Log::contains("cannot load scene \"scene3\": " + (tracks / "scene3.json").string() + ": no such file"));
    EXPECT_TRUE(Log::contains("cannot load scene \"scene4\": " + (tracks / "scene4.json").string() +
                              ": a folder, expected a track file"));
}
