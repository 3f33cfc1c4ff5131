#include "platform/app/app.hpp"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <random>
#include <thread>
#include <vector>

#include "platform/app/screenshot_file.hpp"
#include "platform/app/signal_stop.hpp"
#include "platform/app/startup_trace.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/asset_path.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/user_dirs.hpp"
#include "platform/gui/gui_system.hpp"
#include "platform/input/input_playback.hpp"
#include "platform/input/input_recorder.hpp"
#include "platform/input/sdl_input_system.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_system.hpp"
#include "platform/store/profile_store.hpp"

namespace sl {
namespace {
// The profile's record of the AdaptiveQuality level this machine keeps its frame rate at.
constexpr const char* quality_key = "render_quality";

// Print Screen or F2 in a frame: after the frame is composed, while the key's
// press is still that frame's.
class ScreenshotKey : public System {
public:
    ScreenshotKey(std::function<void()> keep, std::function<void()> take)
        : keep_(std::move(keep)), take_(std::move(take)) {}
    // The frame the key is pressed in is kept offscreen, to be saved once drawn.
    void begin_frame(Engine& e) override {
        if (pressed(e)) keep_();
    }
    void end_frame(Engine& e) override {
        if (pressed(e)) take_();
    }

private:
    static bool pressed(const Engine& e) { return e.input.down(Key::PrintScreen) || e.input.down(Key::F2); }
    std::function<void()> keep_, take_;
};
}  // namespace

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

void adopt_recorded_start(AppOptions& options, const InputScript& script) {
    if (!options.has_seed && script.seed) {
        options.seed = *script.seed;
        options.has_seed = true;
    }
    if (options.scene.empty()) options.scene = script.scene;
}

App::App(const AppOptions& options, std::optional<InputScript> input, const std::function<void(Screen&)>& screen_at_start)
    : options_(options) {
    store_ = std::make_unique<ProfileStore>(profile_path(options));
    set_profile(store_.get());
    seed_ = options.has_seed ? options.seed : std::random_device{}();
    Random::seed(seed_);
    engine_ = std::make_unique<Engine>(options.headless);
    engine_->screen.system_language = detect_system_language();
    if (screen_at_start) screen_at_start(engine_->screen);
    add_systems();
    // After the window's own input, so a scripted entry has the last word.
    if (input) {
        auto playback = std::make_unique<InputPlayback>(std::move(*input));
        playback_ = playback.get();
        engine_->add_system(std::move(playback));
    }
    StartupTrace::mark("systems ready");
}

App::~App() {
    engine_.reset();
    set_profile(nullptr);
}

void App::add_systems() {
    Engine& e = *engine_;
    e.add_system(std::make_unique<SignalStop>());  // first: before SDL would put in handlers of its own
    e.add_system(std::make_unique<PhysicsSystem>());
    if (!options_.headless) {
        WindowOptions w;
        w.icon = asset_path("icon/scrapline.svg");
        // A counted run draws at full quality, so its screenshot is the same every time.
        if (options_.steps >= 0) w.adaptive_quality = false;
        // Otherwise the quality starts where this machine kept its frame rate last time.
        else if (store_->all().contains(quality_key)) w.quality_level = store_->get_int(quality_key);
        w.on_quality_change = [this](int level) { store_->set_int(quality_key, level); };
        w.present_direct = options_.steps < 0;  // a counted run's screenshot reads the offscreen picture
        w.fullscreen = e.screen.fullscreen && options_.window_width <= 0;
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
    if (render_)
        e.add_system(std::make_unique<ScreenshotKey>([this] { render_->keep_picture(); }, [this] { take_screenshot(); }));
}

void App::toggle_fullscreen() {
    if (!render_) return;
    const bool full = render_->toggle_fullscreen();
    if (on_fullscreen_changed) on_fullscreen_changed(full);
}

int App::run(const std::string& first_scene) {
    if (!options_.record.empty()) {
        auto recorder = std::make_unique<InputRecorder>(seed_, first_scene);
        recorder_ = recorder.get();
        engine_->add_system(std::move(recorder));
    }
    if (!engine_->load_scene_now(first_scene)) {
        Log::error("nothing to show: the first scene \"" + first_scene + "\" did not load");
        return 1;
    }
    StartupTrace::mark("first scene built");
    int code = options_.headless ? run_headless() : run_windowed();
    engine_->shutdown();
    if (recorder_ && !recorder_->write(options_.record) && code == 0) code = 1;
    return code;
}

double App::next_frame_time(double own) const {
    if (!playback_) return own;
    return playback_->frame_time(engine_->time.frame_count + 1).value_or(own);
}

bool App::input_finished() const { return playback_ && playback_->finished(engine_->time.frame_count); }

bool App::stopped_for_good() {
    // Headless or counted, nothing but the script can start a stopped game time again.
    const bool waiting = engine_->time.time_scale <= 0 &&
                         !(playback_ && playback_->inputs_left(engine_->time.frame_count));
    stopped_frames_ = waiting ? stopped_frames_ + 1 : 0;
    if (stopped_frames_ < 120) return false;
    Log::error("run stopped: the game time stands still (a dialog waits) and no input is left to answer it");
    return true;
}

int App::run_headless() {
    if (!options_.screenshot.empty()) {
        Log::error("--screenshot needs a window: leave out --headless");
        return 2;
    }
    // A virtual clock: frames of 1/60 s, as fast as the machine goes.
    const std::int64_t limit = options_.steps >= 0 ? options_.steps : -1;
    while (!engine_->quit_requested() && !input_finished()) {
        if (limit >= 0 && engine_->time.fixed_step_count >= limit) break;
        if (stopped_for_good()) break;
        engine_->frame(next_frame_time(1.0 / 60.0));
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

void App::take_screenshot() {
    const std::vector<unsigned char> png = render_->frame_png();
    std::string path, error = "no frame to save";
    if (!png.empty()) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        path = write_new_file(pictures_dir(), screenshot_name(local), png, error);
    }
    if (path.empty()) Log::error("screenshot: " + error);
    else Log::info("screenshot saved: " + path);
    if (on_screenshot) on_screenshot(path);
}

int App::run_windowed() {
    using clock = std::chrono::steady_clock;
    if (options_.steps >= 0) {
        // A fixed count of steps: frames of exactly 1/60 s, so a screenshot is repeatable.
        while (!engine_->quit_requested() && !input_finished() && engine_->time.fixed_step_count < options_.steps &&
               !stopped_for_good())
            show_frame(next_frame_time(1.0 / 60.0));
        // Stopped from outside before its step: a picture of an earlier frame would pass for it.
        if (SignalStop::caught() != 0) {
            if (!options_.screenshot.empty())
                Log::error("stopped at step " + std::to_string(engine_->time.fixed_step_count) + " of " +
                           std::to_string(options_.steps) + ": no screenshot written");
            return engine_->exit_code();
        }
        if (!options_.screenshot.empty() && !render_->save_screenshot(options_.screenshot)) return 1;
        return engine_->exit_code();
    }
    auto last = clock::now();
    while (!engine_->quit_requested() && !input_finished()) {
        const auto now = clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        show_frame(next_frame_time(std::min(dt, 0.25)));
        // vsync paces most displays; this keeps the target rate where it does not.
        const int fps = std::max(1, engine_->time.target_frame_rate);
        const auto next = now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
        if (clock::now() < next) {
            // Time to spare: the frame is shown now, not after the next one's steps.
            render_->present_now();
            std::this_thread::sleep_until(next);
        }
    }
    return engine_->exit_code();
}

}  // namespace sl
