// Building a race scene from its track file, the part of a race's load
// that is ours: file, checks, meshes, colliders, cars. Goal: well under 0.3 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "content/race_scenes.hpp"
#include "content/track_builder.hpp"
#include "content/track_loader.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/store/profile_store.hpp"

namespace {
void BM_LoadTrackFile(benchmark::State& state) {
    const std::string file = sl::track_file_for("scene" + std::to_string(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(sl::TrackLoader::load_file(file));
}
BENCHMARK(BM_LoadTrackFile)->Arg(0)->Arg(12)->Arg(14)->Arg(19)->Unit(benchmark::kMillisecond);

void BM_BuildRaceScene(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "sl_bench_track_build";
    std::filesystem::create_directories(dir);
    sl::ProfileStore store((dir / "profile.db").string());
    sl::set_profile(&store);
    sl::Log::set_echo(false);
    {
        sl::Engine engine(true);
        engine.add_system(std::make_unique<sl::PhysicsSystem>());
        sl::register_race_scenes(engine);
        const std::string name = "scene" + std::to_string(state.range(0));
        for (auto _ : state) {
            if (!engine.load_scene_now(name)) state.SkipWithError("the scene did not load");
            engine.run_steps(1);  // the physics takes the new colliders in on its first step
        }
    }
    sl::set_profile(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BuildRaceScene)->Arg(0)->Arg(12)->Arg(14)->Arg(19)->Unit(benchmark::kMillisecond);
}  // namespace
