// The player's car and a whole race, headless, as --simulate runs them.
//
// BM_PlayerCarFixedStep: one fixed step of the player car's script on the
// track of event 1, racing with the bot at the wheel (the physics steps on
// between the measured steps).
// BM_SimulateThreeLapRace: a whole --simulate run of event 14 (three laps,
// two opponents), scene load included; "x_real_time" is game time simulated
// per second of wall time (76 fixed steps are one second of game time).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "content/race_scenes.hpp"
#include "content/race_scripts.hpp"
#include "foundation/variables_s.hpp"
#include "platform/app/command_line.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/store/profile_store.hpp"
#include "race/player_car_s.hpp"
#include "simulation/race_simulation.hpp"

namespace {

// A headless engine with physics, the race scenes and a first-launch profile
// in a temporary folder, as `scrapline --simulate` has them.
struct RaceWorld {
    std::filesystem::path dir;
    std::unique_ptr<sl::ProfileStore> store;
    std::unique_ptr<sl::Engine> engine;

    RaceWorld() {
        sl::Log::set_echo(false);
        std::string tmpl = (std::filesystem::temp_directory_path() / "sl_bench_race_XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        dir = tmpl;
        store = std::make_unique<sl::ProfileStore>((dir / "profile.db").string());
        sl::set_profile(store.get());
        sl::variables_s::ensure_first_launch(*store);
        engine = std::make_unique<sl::Engine>(true);
        engine->add_system(std::make_unique<sl::PhysicsSystem>());
        sl::register_race_scenes(*engine);
        sl::set_race_autopilot(true);
        sl::Random::seed(1);
    }
    ~RaceWorld() {
        engine.reset();
        sl::set_profile(nullptr);
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_PlayerCarFixedStep(benchmark::State& state) {
    RaceWorld world;
    sl::Engine& e = *world.engine;
    if (!e.load_scene_now("scene1")) {
        state.SkipWithError("scene1 did not load");
        return;
    }
    sl::player_car_s* car = e.scene().find("player_car")->get<sl::player_car_s>();
    for (int k = 0; k < 600; ++k) e.fixed_step();  // past the countdown, driving
    int since_world_step = 0;
    for (auto _ : state) {
        car->fixed_update();
        if (++since_world_step == 8) {
            // Keep the race going so the car does not stand against the same wall for ever.
            state.PauseTiming();
            e.fixed_step();
            since_world_step = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PlayerCarFixedStep);

void BM_SimulateThreeLapRace(benchmark::State& state) {
    double game_seconds = 0, wall_seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RaceWorld world;
        sl::AppOptions options;
        options.scene = "scene14";
        options.seed = 1;
        options.has_seed = true;
        options.simulate = true;
        std::ostringstream out;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const int code = sl::run_race_simulation(*world.engine, options, out);
        wall_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        game_seconds += static_cast<double>(world.engine->time.fixed_step_count) / 76.0;
        if (code != 0) state.SkipWithError("the race did not finish");
    }
    state.counters["x_real_time"] = game_seconds / wall_seconds;
    state.counters["game_s"] = game_seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SimulateThreeLapRace)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
