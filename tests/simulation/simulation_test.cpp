#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/race_scenes.hpp"
#include "content/track_loader.hpp"
#include "foundation/variables_s.hpp"
#include "platform/app/command_line.hpp"
#include "platform/core/random.hpp"
#include "race/race_fixture.hpp"
#include "simulation/race_simulation.hpp"

using namespace sl;

namespace {

// A race of the game's own tracks with the bot at the wheel, as
// `scrapline --simulate` runs it: a first-launch profile (no car, so car 0;
// the first race lends car 3).
class Simulation : public ::testing::Test {
protected:
    Simulation() {
        Log::set_echo(false);
        e.add_system(std::make_unique<PhysicsSystem>());
        register_race_scenes(e);
        variables_s::ensure_first_launch(profile());
    }
    ~Simulation() override {
        set_race_autopilot(false);
        held_flags::clear_all();
        Log::set_echo(true);
    }
    nlohmann::json simulate(const std::string& scene, std::int64_t max_steps = 60000, std::uint64_t seed = 1) {
        AppOptions o;
        o.scene = scene;
        o.seed = seed;
        o.has_seed = true;
        o.simulate = true;
        o.max_steps = max_steps;
        Random::seed(o.seed);
        std::ostringstream out;
        code = run_race_simulation(e, o, out);
        return out.str().empty() ? nlohmann::json() : nlohmann::json::parse(out.str());
    }
    Engine e;
    testing_race::TempProfile profile_file;
    int code = -1;
};

class EveryTrack : public Simulation, public ::testing::WithParamInterface<int> {};

TEST_P(EveryTrack, BotFinishesTheRace) {
    const std::string scene = "scene" + std::to_string(GetParam());
    const TrackData track = TrackLoader::load_file(track_file_for(scene));
    const nlohmann::json j = simulate(scene);
    EXPECT_EQ(code, 0) << j.dump();
    EXPECT_TRUE(j["finished"].get<bool>());
    EXPECT_EQ(j["laps"], track.laps);
    EXPECT_EQ(j["control_points"], track.control_points);
    const int place = j["place"];
    EXPECT_GE(place, 1);
    EXPECT_LE(place, static_cast<int>(track.rivals.size()) + 1);
    EXPECT_EQ(j["prize"], track.prizes[static_cast<std::size_t>(place - 1)]);
    ASSERT_EQ(j["cars"].size(), track.rivals.size() + 1);
    EXPECT_EQ(j["cars"][0]["name"], "Player");
    EXPECT_EQ(j["cars"][0]["finish_place"], place);
    EXPECT_GE(j["cars"][0]["passed_point"].get<float>(), static_cast<float>(track.control_points * track.laps + 1));
    for (const nlohmann::json& car : j["cars"]) {
        EXPECT_GE(car["kills"].get<int>(), 0);
        EXPECT_GE(car["deaths"].get<int>(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Race, EveryTrack, ::testing::Range(0, 25));

TEST_F(Simulation, SameSeedSameRace) {
    nlohmann::json first = simulate("scene13");
    ASSERT_EQ(code, 0);
    first.erase("wall_s");
    nlohmann::json second = simulate("scene13");
    second.erase("wall_s");
    EXPECT_EQ(first, second);
}

// Seeded races of a five-rival event: no car may end up with a position that
// is not a number or be lost below the track. SCRAPLINE_SOAK_RACES sets how
// many seeds run (scripts/soak-races.sh runs a hundred from the command line).
int soak_races() {
    const char* v = std::getenv("SCRAPLINE_SOAK_RACES");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 2;
}

class Soak : public Simulation, public ::testing::WithParamInterface<int> {};

TEST_P(Soak, NoCarIsLost) {
    const nlohmann::json j = simulate("scene12", 60000, static_cast<std::uint64_t>(GetParam()));
    ASSERT_EQ(code, 0) << j.dump();
    ASSERT_EQ(j["cars"].size(), 6u);
    const float race_length = static_cast<float>(j["control_points"].get<int>() * j["laps"].get<int>());
    for (const nlohmann::json& car : j["cars"]) {
        EXPECT_TRUE(car["finite_position"].get<bool>()) << car.dump();
        // A wreck waits about 200 steps below the track, a car that fell off as long.
        EXPECT_LT(car["longest_below"].get<int>(), 400) << car.dump();
        EXPECT_GT(car["passed_point"].get<float>(), race_length / 2) << car.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::Range(1, soak_races() + 1));

TEST_F(Simulation, StepLimitAndBadScenes) {
    const nlohmann::json j = simulate("scene1", 600);
    EXPECT_EQ(code, 3) << "the step limit ran out";
    EXPECT_FALSE(j["finished"].get<bool>());
    EXPECT_EQ(j["steps"], 600);
    EXPECT_EQ(j["place"], 0);

    Log::clear_capture();
    EXPECT_TRUE(simulate("scene99").is_null());
    EXPECT_EQ(code, 1);
    e.scenes().add("menu", [](Scene& s) { s.create("variables"); });
    EXPECT_TRUE(simulate("menu").is_null());
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(Log::contains("is no race"));
}

}  // namespace
