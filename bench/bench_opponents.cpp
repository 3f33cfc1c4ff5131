// Races with five opponents, headless, as --simulate runs them.
//
// BM_RaceStepFiveOpponents: one fixed step of the race of event 3 (five
// opponents, the bot at the player's wheel), from the start signal on.
// BM_SimulateRace: a whole --simulate run of that race; "x_real_time" is
// game time simulated per second of wall time (76 fixed steps are one
// second of game time).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "content/race_scenes.hpp"
#include "content/race_scripts.hpp"
#include "foundation/variables_s.hpp"
#include "platform/app/command_line.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/store/profile_store.hpp"
#include "simulation/race_simulation.hpp"

namespace {

constexpr const char* race_scene = "scene3";  // event 3: five opponents, three laps
constexpr double steps_per_game_second = 76;

// A first-launch profile in a fresh temporary folder, removed afterwards.
class BenchProfile {
public:
    BenchProfile() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "sl_bench_opponents_XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = tmpl;
        store_ = std::make_unique<sl::ProfileStore>((dir_ / "profile.db").string());
        sl::set_profile(store_.get());
        sl::variables_s::ensure_first_launch(*store_);
    }
    ~BenchProfile() {
        sl::set_profile(nullptr);
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<sl::ProfileStore> store_;
};

// A headless engine with physics and the race scenes, as --simulate has it.
std::unique_ptr<sl::Engine> race_engine() {
    sl::Log::set_echo(false);
    auto e = std::make_unique<sl::Engine>(true);
    e->add_system(std::make_unique<sl::PhysicsSystem>());
    sl::register_race_scenes(*e);
    sl::set_race_autopilot(true);
    return e;
}

void BM_RaceStepFiveOpponents(benchmark::State& state) {
    BenchProfile profile;
    sl::Random::seed(1);
    auto e = race_engine();
    if (!e->load_scene_now(race_scene)) {
        state.SkipWithError("the race scene does not load");
        return;
    }
    for (int k = 0; k < 420; ++k) e->fixed_step();  // past the countdown
    for (auto _ : state) e->fixed_step();
    state.SetItemsProcessed(state.iterations());
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / steps_per_game_second, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RaceStepFiveOpponents)->Unit(benchmark::kMicrosecond);

void BM_SimulateRace(benchmark::State& state) {
    BenchProfile profile;
    std::int64_t steps = 0;
    for (auto _ : state) {
        auto e = race_engine();
        sl::AppOptions options;
        options.scene = race_scene;
        options.seed = 1;
        options.has_seed = true;
        options.simulate = true;
        options.headless = true;
        sl::Random::seed(options.seed);
        const std::int64_t first = e->time.fixed_step_count;
        std::ostringstream out;
        sl::run_race_simulation(*e, options, out);
        steps += e->time.fixed_step_count - first;
    }
    state.counters["steps"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(steps) / steps_per_game_second, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulateRace)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
