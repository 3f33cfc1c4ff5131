#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/game_scenes.hpp"
#include "content/race_scenes.hpp"
#include "content/race_scripts.hpp"
#include "content/sound_library.hpp"
#include "content/track_map_picture.hpp"
#include "foundation/screenshot_notice_s.hpp"
#include "foundation/variables_s.hpp"
#include "platform/app/app.hpp"
#include "platform/app/command_line.hpp"
#include "platform/app/log_file.hpp"
#include "platform/app/startup_trace.hpp"
#include "platform/core/asset_path.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/store/profile_store.hpp"
#include "simulation/career_simulation.hpp"
#include "simulation/race_simulation.hpp"
#include "simulation/race_summary.hpp"
#include "splash/tovel_splash_script.hpp"

namespace {
// A fresh folder under the system's temporary one, removed at the end.
struct TemporaryFolder {
    std::string path;
    TemporaryFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "scrapline-career-XXXXXX").string();
        if (mkdtemp(name.data())) path = name;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
};
}  // namespace

int main(int argc, char** argv) {
    sl::StartupTrace::mark("main");
    // Before any thread: the rasteriser's, the sound and picture workers share
    // two heaps instead of one each, whose freed memory would stay resident.
    mallopt(M_ARENA_MAX, 2);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const sl::ParseResult parsed = sl::parse_command_line(args);
    if (!parsed.options) {
        if (!parsed.error.empty()) std::cerr << "scrapline: " << parsed.error << "\n";
        std::cerr << sl::usage_text();
        return parsed.error.empty() ? 0 : 2;
    }
    if (parsed.options->version) {
        std::cout << sl::version_text() << "\n";
        return 0;
    }
    sl::AppOptions options = *parsed.options;
    // The headless career never plays on the player's save unless told to.
    std::optional<TemporaryFolder> career_profile;
    if (options.simulate_career && options.data_dir.empty()) {
        career_profile.emplace();
        if (career_profile->path.empty()) {
            std::cerr << "scrapline: --simulate-career: cannot make a temporary profile folder\n";
            return 1;
        }
        options.data_dir = career_profile->path;
    }
    sl::Log::set_stderr_all(options.verbose);
    std::optional<sl::InputScript> input;
    if (!options.input.empty()) {
        sl::InputScriptLoad loaded = sl::load_input_script(options.input);
        if (!loaded.script) {
            std::cerr << "scrapline: --input " << options.input << ": " << loaded.error << "\n";
            return 2;
        }
        sl::adopt_recorded_start(options, *loaded.script);
        input = std::move(loaded.script);
    }
    if (!options.export_sounds.empty()) return sl::export_sounds(options.export_sounds) ? 0 : 1;
    if (!options.track_map.empty()) {
        try {
            sl::TrackMapPicture::write(options.track_map, options.plot);
            return 0;
        } catch (const std::exception& e) {
            std::cerr << "scrapline: --track-map: " << e.what() << "\n";
            return 1;
        }
    }
    if (options.dump_profile) {
        sl::ProfileStore store(sl::profile_path(options), sl::ProfileStore::Access::read);
        std::cout << store.to_json() << "\n";
        return 0;
    }

    const sl::LogFile log_file(sl::log_dir(options), args);
    const sl::AssetRootSearch assets = sl::find_asset_root();
    if (assets.root.empty()) {
        sl::Log::error(sl::no_assets_message(assets));
        return 1;
    }
    sl::Log::info("game data: " + assets.root);
    const std::string first = options.scene.empty() ? "scene_splash" : options.scene;
    // The splash's pictures decode while the window opens (the simulations never show it).
    if (first == "scene_splash" && !options.simulate && !options.simulate_career)
        sl::tovel_splash_script::preload(assets.root);

    // The sounds are made while the window opens; the first scene that asks
    // for one waits for the rest. A failure here is met again, and reported,
    // on that scene's own call. Headless runs are silent and make none.
    if (options.headless) sl::SoundLibrary::share_silent_clips();
    std::jthread sounds;
    if (!options.headless)
        sounds = std::jthread([] {
            try {
                sl::SoundLibrary::shared();
            } catch (const std::exception&) {
            }
        });
    std::unique_ptr<sl::App> app_ptr;
    try {
        // The language, the first-launch profile and the screen mode and size,
        // as the splash would set them: the window opens in that mode.
        app_ptr = std::make_unique<sl::App>(options, std::move(input), sl::variables_s::apply_at_start);
    } catch (const std::exception& e) {
        std::cerr << "scrapline: cannot start: " << e.what() << "\n"
                  << "(run with --headless where there is no display)\n";
        return 1;
    }
    sl::App& app = *app_ptr;
    sl::register_game_scenes(app.engine());
    // A recorded race and its replay both say how the race ended.
    if (!options.simulate && (!options.input.empty() || !options.record.empty()))
        app.engine().add_system(std::make_unique<sl::RaceSummary>(std::cout, app.seed()));
    app.on_screenshot = [](const std::string& path) { sl::screenshot_notice_s::show(path); };
    app.on_fullscreen_changed = [&app](bool full) {
        app.store().set_float("screen_mode", full ? 1.0f : 0.0f);
        sl::variables_s::apply_screen_setting(app.engine().screen);  // full screen at the chosen resolution entry
    };
    sl::set_race_autopilot(options.autopilot || options.simulate);
    // Nobody sees a headless simulation: its tracks are built without what is
    // only drawn (none of it changes how a race goes).
    if (options.headless && (options.simulate || options.simulate_career)) sl::set_race_drawing(false);
    if (options.simulate) return sl::run_race_simulation(app.engine(), options, std::cout);
    if (options.simulate_career) return sl::run_career_simulation(app.engine(), options, std::cout);
    return app.run(first);
}
