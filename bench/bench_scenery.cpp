// What the scenery costs: the most dressed track (event 13: forest, 841
// props and its roadside plants) against the same track bare.
//
// BM_RaceFrame/dressed, /bare: one frame of the race at 1280 x 720 while
// the bot drives (the frame's fixed steps, the 3D view and the HUD). Needs a
// display: xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench/bench_scenery
// (LIBGL_ALWAYS_SOFTWARE=1 for llvmpipe).
// BM_RaceStep/dressed, /bare: one fixed step of the same race, headless,
// with its plants switching by distance and turning to the camera.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "content/game_scenes.hpp"
#include "content/race_scenes.hpp"
#include "foundation/variables_s.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/gui/gui_system.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/render/render_system.hpp"
#include "platform/store/profile_store.hpp"
#include "content/race_scripts.hpp"

namespace {

constexpr const char* kTrack = "scene13";

// The race with the bot at the wheel, 900 steps in (the countdown over,
// the cars spread along the road), in a temporary profile.
struct DressedRace {
    std::filesystem::path dir;
    std::unique_ptr<sl::ProfileStore> store;
    std::unique_ptr<sl::Engine> engine;
    sl::RenderSystem* render = nullptr;
    std::string failure;

    DressedRace(bool dressed, bool window) {
        sl::Log::set_echo(false);
        std::string tmpl = (std::filesystem::temp_directory_path() / "sl_bench_scenery_XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        dir = tmpl;
        store = std::make_unique<sl::ProfileStore>((dir / "profile.db").string());
        sl::set_profile(store.get());
        sl::variables_s::ensure_first_launch(*store);
        if (window && !std::getenv("DISPLAY")) {
            failure = "no display: run under xvfb-run";
            return;
        }
        engine = std::make_unique<sl::Engine>(!window);
        engine->screen.width = 1280;
        engine->screen.height = 720;
        engine->add_system(std::make_unique<sl::PhysicsSystem>());
        if (window) {
            sl::WindowOptions wo;
            wo.window_width = 1280;
            wo.window_height = 720;
            wo.adaptive_quality = false;  // the same work every frame
            auto rs = std::make_unique<sl::RenderSystem>(*engine, wo);
            render = rs.get();
            engine->add_system(std::move(rs));
        }
        engine->add_system(std::make_unique<sl::GuiSystem>());
        sl::register_game_scenes(*engine);
        sl::set_race_autopilot(true);
        sl::set_race_scenery(dressed);
        sl::Random::seed(1);
        if (!engine->load_scene_now(kTrack)) {
            failure = std::string(kTrack) + " did not load";
            return;
        }
        for (int k = 0; k < 900; ++k) window ? engine->frame(1.0 / 76) : engine->fixed_step();
    }
    ~DressedRace() {
        engine.reset();
        sl::set_race_scenery(true);
        sl::set_race_autopilot(false);
        sl::set_profile(nullptr);
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

double thread_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// Out of line, so that a profiler can count the timed frames alone
// (valgrind --toggle-collect='*timed_frame*').
[[gnu::noinline]] void timed_frame(sl::Engine& engine) { engine.frame(1.0 / 60); }

void BM_RaceFrame(benchmark::State& state, bool dressed) {
    DressedRace race(dressed, true);
    if (!race.failure.empty()) {
        state.SkipWithError(race.failure.c_str());
        return;
    }
    // The drawing thread's own CPU time, frame by frame: its median and least
    // are steadier than the mean on a busy machine.
    std::vector<double> cpu_ms;
    cpu_ms.reserve(std::size_t(state.max_iterations));
    for (auto _ : state) {
        const double before = thread_cpu_ms();
        timed_frame(*race.engine);
        cpu_ms.push_back(thread_cpu_ms() - before);
    }
    std::sort(cpu_ms.begin(), cpu_ms.end());
    const sl::RenderStats& st = race.render->stats();
    state.counters["cpu_median_ms"] = cpu_ms[cpu_ms.size() / 2];
    state.counters["cpu_least_ms"] = cpu_ms.front();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = st.draw_calls;
    state.counters["meshes"] = st.meshes_drawn;
    state.counters["triangles"] = st.triangles;
    state.counters["shadow_tris"] = st.shadow_triangles;
    state.counters["objects"] = double(race.engine->scene().objects().size());
}
BENCHMARK_CAPTURE(BM_RaceFrame, dressed, true)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RaceFrame, bare, false)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);

// Out of line, so that a profiler can count the timed steps alone
// (valgrind --toggle-collect='*timed_step*').
[[gnu::noinline]] void timed_step(sl::Engine& engine) { engine.fixed_step(); }

void BM_RaceStep(benchmark::State& state, bool dressed) {
    DressedRace race(dressed, false);
    if (!race.failure.empty()) {
        state.SkipWithError(race.failure.c_str());
        return;
    }
    for (auto _ : state) timed_step(*race.engine);
    state.counters["behaviours"] = double(race.engine->scene().behaviour_count());
}
BENCHMARK_CAPTURE(BM_RaceStep, dressed, true)->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RaceStep, bare, false)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
