#include "platform/app/app.hpp"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/gui/gui_system.hpp"
#include "platform/store/profile_store.hpp"

namespace sl {

std::string detect_system_language() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string name;
        if (locales[0].language) {
            name = locales[0].language;
            if (locales[0].country) name += std::string("_") + locales[0].country;
        }
        SDL_free(locales);
        if (!name.empty()) return language_name_for_locale(name);
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return language_name_for_locale(v);
    return "English";
}

App::App(const AppOptions& options) : options_(options) {
    const std::string dir = options.data_dir.empty() ? default_data_dir() : options.data_dir;
    store_ = std::make_unique<ProfileStore>(dir + "/profile.db");
    set_profile(store_.get());
    Random::seed(options.has_seed ? options.seed : std::random_device{}());
    engine_ = std::make_unique<Engine>(options.headless);
    engine_->screen.system_language = detect_system_language();
    add_systems();
}

App::~App() {
    engine_.reset();
    set_profile(nullptr);
}

void App::add_systems() {
    engine_->add_system(std::make_unique<GuiSystem>());
}

int App::run(const std::string& first_scene) {
    if (!engine_->load_scene_now(first_scene)) {
        Log::error("nothing to show: the first scene \"" + first_scene + "\" did not load");
        return 1;
    }
    const int code = options_.headless ? run_headless() : run_windowed();
    engine_->shutdown();
    return code;
}

int App::run_headless() {
    // A virtual clock: frames of 1/60 s, as fast as the machine goes.
    const std::int64_t limit = options_.steps >= 0 ? options_.steps : -1;
    while (!engine_->quit_requested()) {
        if (limit >= 0 && engine_->time.fixed_step_count >= limit) break;
        engine_->frame(1.0 / 60.0);
    }
    return engine_->exit_code();
}

int App::run_windowed() {
    // Without a window backend yet the game runs as headless would.
    return run_headless();
}

}  // namespace sl
