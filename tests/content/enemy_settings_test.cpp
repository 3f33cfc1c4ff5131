/*
 * Checks the rivals' settings from two sides: the game's track files must load and get harder over
 * the 25 events, and damaged copies must be refused with a message naming the file and the field.
 * The damage is done to the parsed JSON of event 1, which goes back to text and through
 * TrackLoader::parse, so the file on disk stays as it is. The means are taken from tracks loaded
 * through load_file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/race_scenes.hpp"
#include "content/track_loader.hpp"
#include "platform/core/scene_registry.hpp"

using namespace sl;
using json = nlohmann::json;

namespace {

// The track file of event 1 (one rival), as written.
json event_track() {
    // If the file can't be opened, the text stays empty and json::parse throws, so the test fails
    // instead of working on nothing.
    std::ifstream in(track_file_for("scene1"));
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

// The message loading `track` gives, or "" when it loads.
std::string load_error(const json& track) {
    try {
        // The name passed along is the one the loader's messages begin with; the content comes
        // from the dumped text.
        TrackLoader::parse(track.dump(), "scene1.json");
    } catch (const ContentError& e) {
        // Only a ContentError becomes text. An exception of another type leaves this function and
        // fails the test.
        return e.what();
    }
    return "";
}

TEST(RivalSettings, TheTrackFileLoadsWithItsRivalSettings) { EXPECT_EQ(load_error(event_track()), ""); }

// Mean top speed of an event's rivals, as the track file sets it.
float mean_top_speed(int event) {
    const TrackData t = TrackLoader::load_file(track_file_for("scene" + std::to_string(event)));
    float sum = 0;
    for (const RivalSpec& r : t.rivals) sum += r.settings["max_car_speed"].get<float>();
    // An event without rivals gives 0 / 0, which is NaN. Comparisons with NaN are false, so the
    // expectations fail rather than pass on an empty event.
    return sum / static_cast<float>(t.rivals.size());
}

TEST(RivalSettings, TheFirstEventIsTheGentlestAndTheLastOnesTheHardest) {
    std::vector<float> mean;
    for (int e = 0; e < 25; ++e) mean.push_back(mean_top_speed(e));
    for (int e = 1; e < 25; ++e) EXPECT_LT(mean[0], mean[static_cast<std::size_t>(e)]) << "event " << e;
    // The largest of events 0 to 4 is held against the smallest of events 19 to 24, which settles
    // all 30 pairs with one comparison. The events between may go up and down, as long as they
    // stay above event 0.
    const float early = *std::max_element(mean.begin(), mean.begin() + 5);
    const float late = *std::min_element(mean.begin() + 19, mean.end());
    EXPECT_LT(early, late) << "every one of the last six events is harder than the first five";
}

// Mean of one setting over an event's rivals.
float mean_setting(int event, const char* key) {
    const TrackData t = TrackLoader::load_file(track_file_for("scene" + std::to_string(event)));
    float sum = 0;
    // at() throws when the key is missing, so a misspelt setting fails the test and doesn't slip
    // into the mean as a zero.
    for (const RivalSpec& r : t.rivals) sum += r.settings.at(key).get<float>();
    return sum / static_cast<float>(t.rivals.size());
}

// Each event is compared with the one before it, so armour and player targeting must rise, and
// shot_rel must fall, at each of the 24 steps; two equal means in a row fail. Only the means are
// bound: a single rival may be weaker than one in the event before.
TEST(RivalSettings, TheRivalsFightHarderFromEventToEvent) {
    for (int e = 1; e < 25; ++e) {
        SCOPED_TRACE(testing::Message() << "event " << e);
        EXPECT_GT(mean_setting(e, "my_armor"), mean_setting(e - 1, "my_armor"));
        EXPECT_LT(mean_setting(e, "shot_rel"), mean_setting(e - 1, "shot_rel")) << "they look round more often";
        EXPECT_GT(mean_setting(e, "player_is_target_random"), mean_setting(e - 1, "player_is_target_random"));
    }
    // Only late rivals keep to the player alone.
    for (int e = 0; e < 25; ++e)
        for (const RivalSpec& r : TrackLoader::load_file(track_file_for("scene" + std::to_string(e))).rivals)
            if (r.settings.value("attack_only_player", false)) {
                // A rival without the key counts as false and never gets here. Events are numbered
                // from 0, so 20 is the first of the last five.
                EXPECT_GE(e, 20) << r.driver;
            }
}

// Each case changes one setting of the first rival and expects the load to fail. Besides values
// out of range, of the wrong type or missing, there is a key that isn't known: top_speed is
// refused although its value is a plain number, so a misspelt setting can't be dropped in silence.
// attack_only_player must be a JSON boolean; the number 1 won't do.
TEST(RivalSettings, BrokenSettingsAreRejectedNamingTheFileAndField) {
    struct Case {
        const char* key;
        json value;  // null: the key is removed
        const char* field;
    };
    const Case cases[] = {
        {"max_car_speed", 9.0, "rivals[0].settings.max_car_speed"},
        {"max_car_speed", 0.1, "rivals[0].settings.max_car_speed"},
        {"acceleration", -0.001, "rivals[0].settings.acceleration"},
        {"speed_correction", 0.9, "rivals[0].settings.speed_correction"},
        {"speed_correction", "a lot", "rivals[0].settings.speed_correction"},
        {"skid_balance", 0.0, "rivals[0].settings.skid_balance"},
        {"max_car_speed", nullptr, "rivals[0].settings.max_car_speed: missing"},
        {"top_speed", 1.0, "rivals[0].settings.top_speed"},
        {"my_armor", 0.0, "rivals[0].settings.my_armor"},
        {"my_armor", -1.0, "rivals[0].settings.my_armor"},
        {"shot_rel", -5.0, "rivals[0].settings.shot_rel"},
        {"player_is_target_random", 1.5, "rivals[0].settings.player_is_target_random"},
        {"attack_only_player", 1, "rivals[0].settings.attack_only_player: expected true or false"},
        {"attack_only_player", "yes", "rivals[0].settings.attack_only_player: expected true or false"},
    };
    for (const Case& c : cases) {
        // Read anew for each case, so the changes don't pile up and each message belongs to a
        // single fault.
        json track = event_track();
        json& settings = track["rivals"][0]["settings"];
        if (c.value.is_null())
            settings.erase(c.key);
        else
            settings[c.key] = c.value;
        const std::string error = load_error(track);
        // When the track loads after all, the message is empty and both searches fail, so a bad
        // value that gets accepted is caught here too.
        EXPECT_NE(error.find("scene1.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

TEST(RivalSettings, MoreThanFiveRivalsAreRejected) {
    json track = event_track();
    const json rival = track["rivals"][0];
    // Event 1 has one rival, so five more make six, one over the limit. The rival is held as a
    // copy because push_back may move the array it was read from.
    for (int k = 0; k < 5; ++k) track["rivals"].push_back(rival);
    const std::string error = load_error(track);
    EXPECT_NE(error.find("scene1.json: rivals: expected at most 5 rivals"), std::string::npos) << error;
    // Erases by position: index 5 is the sixth rival, which leaves exactly the limit.
    track["rivals"].erase(5);
    EXPECT_EQ(load_error(track), "") << "five are fine";
}

}  // namespace
