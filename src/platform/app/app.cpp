#include "platform/app/app.hpp"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "platform/app/startup_trace.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/gui/gui_system.hpp"
#include "platform/input/sdl_input_system.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_system.hpp"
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

std::string profile_path(const AppOptions& options) {
    return (options.data_dir.empty() ? default_data_dir() : options.data_dir) + "/profile.db";
}

App::App(const AppOptions& options) : options_(options) {
    store_ = std::make_unique<ProfileStore>(profile_path(options));
    set_profile(store_.get());
    Random::seed(options.has_seed ? options.seed : std::random_device{}());
    engine_ = std::make_unique<Engine>(options.headless);
    engine_->screen.system_language = detect_system_language();
    add_systems();
    StartupTrace::mark("systems ready");
}

App::~App() {
    engine_.reset();
    set_profile(nullptr);
}

void App::add_systems() {
    Engine& e = *engine_;
    e.add_system(std::make_unique<PhysicsSystem>());
    if (!options_.headless) {
        WindowOptions w;
        // A counted run draws at full quality, so its screenshot is the same every time.
        if (options_.steps >= 0) w.adaptive_quality = false;
        if (options_.window_width > 0) {
            w.window_width = options_.window_width;
            w.window_height = options_.window_height;
            w.force_window_size = true;
            e.screen.width = options_.window_width;
            e.screen.height = options_.window_height;
        }
        try {
            auto render = std::make_unique<RenderSystem>(e, w);
            render_ = render.get();
            e.add_system(std::make_unique<SdlInputSystem>(
                [r = render_](float x, float y) { return r->window_to_game(x, y); },
                [this] { toggle_fullscreen(); }));
            e.add_system(std::move(render));
        } catch (const std::exception& ex) {
            Log::error(std::string("no window: ") + ex.what());
            throw;
        }
    }
    auto gui = std::make_unique<GuiSystem>();
    if (options_.headless) gui->gui().set_recording(false);  // nothing draws it
    e.add_system(std::move(gui));
    auto audio = std::make_unique<AudioSystem>(e);
    audio->set_listener_finder([](Scene& s) -> const Transform* {
        const Camera* c = Camera::main(s);
        return c ? &c->transform() : nullptr;
    });
    e.add_system(std::move(audio));
}

void App::toggle_fullscreen() {
    if (!render_) return;
    const bool full = render_->toggle_fullscreen();
    if (on_fullscreen_changed) on_fullscreen_changed(full);
}

int App::run(const std::string& first_scene) {
    if (!engine_->load_scene_now(first_scene)) {
        Log::error("nothing to show: the first scene \"" + first_scene + "\" did not load");
        return 1;
    }
    StartupTrace::mark("first scene built");
    const int code = options_.headless ? run_headless() : run_windowed();
    engine_->shutdown();
    return code;
}

int App::run_headless() {
    if (!options_.screenshot.empty()) {
        Log::error("--screenshot needs a window: leave out --headless");
        return 2;
    }
    // A virtual clock: frames of 1/60 s, as fast as the machine goes.
    const std::int64_t limit = options_.steps >= 0 ? options_.steps : -1;
    while (!engine_->quit_requested()) {
        if (limit >= 0 && engine_->time.fixed_step_count >= limit) break;
        engine_->frame(1.0 / 60.0);
    }
    return engine_->exit_code();
}

void App::show_frame(double dt) {
    engine_->frame(dt);
    if (!shown_first_picture_) {
        shown_first_picture_ = true;
        StartupTrace::mark("first picture");
    }
}

int App::run_windowed() {
    using clock = std::chrono::steady_clock;
    if (options_.steps >= 0) {
        // A fixed count of steps: frames of exactly 1/60 s, so a screenshot is repeatable.
        while (!engine_->quit_requested() && engine_->time.fixed_step_count < options_.steps)
            show_frame(1.0 / 60.0);
        if (!options_.screenshot.empty() && !render_->save_screenshot(options_.screenshot)) return 1;
        return engine_->exit_code();
    }
    auto last = clock::now();
    while (!engine_->quit_requested()) {
        const auto now = clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        show_frame(std::min(dt, 0.25));
        // vsync paces most displays; this keeps the target rate where it does not.
        const int fps = std::max(1, engine_->time.target_frame_rate);
        const auto next = now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
        if (clock::now() < next) std::this_thread::sleep_until(next);
    }
    return engine_->exit_code();
}

}  // namespace sl
