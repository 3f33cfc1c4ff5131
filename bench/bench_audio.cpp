// Sound: synthesising the whole library, and the mixer's frame with 32 voices.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "content/sound_library.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace {

// The library is built and destroyed inside the loop, so both count towards the time. Passing the
// clips' data pointer to DoNotOptimize keeps the compiler from treating the result as unused.
void BM_SynthesiseSoundLibrary(benchmark::State& state) {
    for (auto _ : state) {
        sl::SoundLibrary library;
        benchmark::DoNotOptimize(library.clips().data());
    }
}
BENCHMARK(BM_SynthesiseSoundLibrary)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One frame of the mixer (AudioSystem::end_frame) with 32 playing sources on
// a loopback device. Argument 1: every source changes pitch, volume and
// place each frame (cars driving); 0: nothing changes.
void BM_MixerFrame32Sources(benchmark::State& state) {
    sl::Log::set_echo(false);
    sl::Engine engine(true);
    sl::AudioConfig config;
    config.output = sl::AudioConfig::Output::loopback;
    auto owned = std::make_unique<sl::AudioSystem>(engine, config);
    // Ownership moves into the engine on the next line, so this raw pointer is taken first; it
    // stays usable because the engine is a local that lives to the end of the function.
    sl::AudioSystem* mixer = owned.get();
    engine.add_system(std::move(owned));
    if (!mixer->has_device()) {
        state.SkipWithError("no ALC_SOFT_loopback in this OpenAL build");
        return;
    }
    const sl::ClipRef engine_sound = sl::SoundLibrary::get("engine_loop");
    std::vector<sl::AudioSource*> sources;
    for (int i = 0; i < 32; ++i) {
        auto& s = engine.scene().create("car" + std::to_string(i)).add<sl::AudioSource>();
        s.set_clip(engine_sound);
        s.loop = true;
        // Even sources are spatial and odd ones are not, giving 16 of each.
        s.spatial = i % 2 == 0;
        s.play();
        sources.push_back(&s);
    }
    // One untimed frame, so that what the mixer does on first meeting the 32 sources stays out of
    // the measurement.
    mixer->end_frame(engine);
    const bool changing = state.range(0) != 0;
    int frame = 0;
    for (auto _ : state) {
        if (changing) {
            ++frame;
            for (std::size_t i = 0; i < sources.size(); ++i) {
                // Each source is one radian ahead of the one before, so no two get the same
                // values. Pitch swings over 0.5 to 1.5, volume over 0.1 to 0.9, and the place runs
                // round a circle of radius 10. In frame 1 source 0 has phase 0.01: pitch about
                // 1.005, volume about 0.9, place about (0.1, 0, 10).
                const float phase = 0.01f * float(frame) + float(i);
                sources[i]->set_pitch(1.0f + 0.5f * std::sin(phase));
                sources[i]->set_volume(0.5f + 0.4f * std::cos(phase));
                sources[i]->transform().set_position(sl::Vec3(10 * std::sin(phase), 0, 10 * std::cos(phase)));
            }
        }
        mixer->end_frame(engine);
    }
    state.counters["voices"] = mixer->voices_in_use();
}
BENCHMARK(BM_MixerFrame32Sources)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
