#include "content/sound_library.hpp"

#include <atomic>
#include <filesystem>
#include <future>
#include <system_error>
#include <thread>

#include "content/music_composer.hpp"
#include "content/music_songs.hpp"
#include "content/sound_effects.hpp"
#include "platform/audio/wav_writer.hpp"
#include "platform/core/log.hpp"

namespace sl {
namespace {
using Make = sound::Sound (*)();

sound::Sound music(const sound::Song& song) {
    sound::Sound s(sound::music_rate, sound::MusicComposer(sound::music_rate).render(song));
    finish_loop(s, 0.89f, 256);  // the loop point stays on the downbeat
    return s;
}
sound::Sound music_menu() { return music(sound::menu_song()); }
sound::Sound music_race() { return music(sound::race_song()); }

struct Recipe {
    SoundLibrary::Entry entry;
    Make make;
    int rate;        // what `make` comes out with, for the silent stand-in
    double seconds;
};

const std::vector<Recipe>& recipes() {
    using namespace sound;
    static const std::vector<Recipe> all = {
        {{"engine_loop", true}, engine_loop, full_rate, 1.0},
        {{"engine_start", false}, engine_start, half_rate, 1.9},
        {{"tire_squeal", true}, tire_squeal, full_rate, 2.0},
        {{"wall_scrape", true}, wall_scrape, half_rate, 2.0},
        {{"landing_thump", false}, landing_thump, half_rate, 0.6},
        {{"reverse_beep", false}, reverse_beep, full_rate, 2.0},
        {{"collision_crash", false}, collision_crash, half_rate, 1.3},
        {{"nitro_whoosh", false}, nitro_whoosh, half_rate, 1.8},
        {{"shot_fire_gun", false}, shot_fire_gun, full_rate, 0.45},
        {{"shot_plasma", false}, shot_plasma, full_rate, 0.7},
        {{"shot_laser", false}, shot_laser, full_rate, 0.6},
        {{"shot_missile", false}, shot_missile, half_rate, 1.5},
        {{"shot_shocker", false}, shot_shocker, full_rate, 1.1},
        {{"impact_fire_gun", false}, impact_fire_gun, full_rate, 0.4},
        {{"impact_plasma", false}, impact_plasma, full_rate, 0.8},
        {{"impact_laser", false}, impact_laser, full_rate, 0.6},
        {{"impact_missile", false}, impact_missile, half_rate, 1.6},
        {{"impact_shocker", false}, impact_shocker, full_rate, 1.0},
        {{"car_explosion", false}, car_explosion, half_rate, 2.8},
        {{"barrel_explosion", false}, barrel_explosion, half_rate, 1.0},
        {{"shock_zap", false}, shock_zap, half_rate, 2.5},
        {{"countdown_tick", false}, countdown_tick, full_rate, 0.6},
        {{"start_signal", false}, start_signal, full_rate, 1.2},
        {{"ui_click", false}, ui_click, full_rate, 0.09},
        {{"money_tick", false}, money_tick, full_rate, 0.25},
        {{"medal", false}, medal, full_rate, 1.6},
        {{"results_fanfare", false}, results_fanfare, half_rate, 3.2},
        {{"banner_swoosh", false}, banner_swoosh, full_rate, 0.6},
        {{"music_menu", true}, music_menu, half_rate, 64.0},
        {{"music_race", true}, music_race, half_rate, 64.0},
    };
    return all;
}

// Long clips (the music) are kept as 16-bit samples: half the memory.
constexpr double int16_from_seconds = 10;

ClipRef make_clip(const Recipe& r) {
    sound::Sound s = r.make();
    std::string name(r.entry.name);
    if (double(s.size()) < int16_from_seconds * s.rate)
        return AudioClip::from_float(std::move(name), s.rate, std::move(s.samples));
    return AudioClip::from_int16(std::move(name), s.rate, to_pcm16(s.samples));
}
}  // namespace

const std::vector<SoundLibrary::Entry>& SoundLibrary::catalogue() {
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> e;
        for (const Recipe& r : recipes()) e.push_back(r.entry);
        return e;
    }();
    return entries;
}

// Four threads share the recipes, each taking the next one left from the end
// of the list, where the songs are: the two songs (~50 ms each, all the rest
// ~40 ms) start at once and the library is ready long before the first scene
// asks, while the other cores stay free for the window and GL. Every recipe
// has its own seeded generators, so the clips come out the same as when made
// one by one.
SoundLibrary::SoundLibrary(Clips clips) {
    if (clips == Clips::silent) {
        for (const Recipe& r : recipes())
            clips_.push_back(AudioClip::silent(std::string(r.entry.name), r.rate, sound::frames_for(r.seconds, r.rate)));
        return;
    }
    constexpr int worker_count = 4;
    std::vector<std::packaged_task<ClipRef()>> tasks;
    std::vector<std::future<ClipRef>> made;
    for (const Recipe& r : recipes()) {
        tasks.emplace_back([&r] { return make_clip(r); });
        made.push_back(tasks.back().get_future());
    }
    std::atomic<std::size_t> next = 0;
    {
        std::vector<std::jthread> workers;
        for (int w = 0; w < worker_count; ++w)
            workers.emplace_back([&] {
                for (std::size_t k; (k = next++) < tasks.size();) tasks[tasks.size() - 1 - k]();
            });
    }  // joined here
    for (auto& clip : made) clips_.push_back(clip.get());  // rethrows a recipe's failure
}

namespace {
std::atomic<bool> shared_silent = false;
}  // namespace

void SoundLibrary::share_silent_clips() { shared_silent = true; }

const SoundLibrary& SoundLibrary::shared() {
    static const SoundLibrary library(shared_silent ? Clips::silent : Clips::synthesised);
    return library;
}

ClipRef SoundLibrary::get(std::string_view name) { return shared().find(name); }

ClipRef SoundLibrary::find(std::string_view name) const {
    for (const ClipRef& c : clips_)
        if (c->name() == name) return c;
    Log::error("no sound named \"" + std::string(name) + "\"");
    return nullptr;
}

bool export_sounds(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        Log::error("export sounds: cannot make the folder \"" + dir + "\"" + (ec ? ": " + ec.message() : ""));
        return false;
    }
    for (const ClipRef& clip : SoundLibrary::shared().clips()) {
        std::string error;
        if (!write_wav(*clip, fs::path(dir) / (clip->name() + ".wav"), error)) {
            Log::error("export sounds: " + error);
            return false;
        }
    }
    Log::info("exported " + std::to_string(SoundLibrary::shared().clips().size()) + " sounds to \"" + dir + "\"");
    return true;
}

}  // namespace sl
