#include "platform/core/engine.hpp"

#include <malloc.h>

#include <cassert>
#include <cmath>
#include <optional>
#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/core/log.hpp"

namespace sl {
namespace {
Engine* g_current = nullptr;
}  // namespace

Engine::Engine(bool headless_run) : headless(headless_run), systems_stamp_(++last_systems_stamp_) {
    assert(!g_current && "one engine at a time");
    g_current = this;
    scene_ = std::make_unique<Scene>(*this, "");
}

Engine::~Engine() {
    scene_.reset();
    systems_stamp_ = ++last_systems_stamp_;  // none found before stays found
    systems_.clear();
    g_current = nullptr;
}

Engine& Engine::current() { return *g_current; }
bool Engine::exists() { return g_current != nullptr; }
Scene& current_scene() { return g_current->scene(); }

void Engine::add_system(std::unique_ptr<System> s) {
    systems_.push_back(std::move(s));
    systems_stamp_ = ++last_systems_stamp_;
}

void Engine::load_scene(const std::string& name) { pending_load_ = name; }

bool Engine::load_scene_now(const std::string& name) {
    SceneBuilder builder = scenes_.find(name);
    if (!builder) {
        if (reported_missing_.insert(name).second) Log::error("cannot load scene \"" + name + "\": no such scene");
        return false;
    }
    auto next = std::make_unique<Scene>(*this, name);
    Scene* previous = scene_.get();
    next->begin_build();
    // Broken content, or anything else a builder meets: the old scene stays.
    std::optional<std::string> fault;
    try {
        builder(*next);
    } catch (const std::exception& e) {
        fault = e.what();
    } catch (...) {
        fault = "an unknown error";
    }
    if (fault) {
        Log::error("cannot load scene \"" + name + "\": " + *fault);
        next.reset();
        return false;
    }
    for (auto& s : systems_) s->scene_unloading(*previous);
    next->adopt_kept(*previous);
    scene_ = std::move(next);  // the old scene's objects go here
    scene_->end_build();        // awake, in build order
    scene_->flush_start();      // then start, all before the first step
    malloc_trim(0);             // what the build freed goes back to the system
    return true;
}

void Engine::apply_pending_load() {
    if (pending_load_.empty()) return;
    const std::string name = std::move(pending_load_);
    pending_load_.clear();
    Log::info("scene \"" + name + "\" asked for");
    load_scene_now(name);
}

void Engine::fixed_step() {
    ++time.fixed_step_count;
    scene_->flush_start();
    scene_->fixed_update_all();
    for (auto& s : systems_) s->physics_step(*this, GameTime::fixed_delta);
    time.game_time += GameTime::fixed_delta;
    scene_->tick_timed_destroys(time.game_time);
    scene_->remove_destroyed();
    for (auto& s : systems_) s->after_fixed_step(*this);
}

void Engine::frame(double real_seconds) {
    time.frame_delta = real_seconds;
    for (auto& s : systems_) s->begin_frame(*this);

    accumulator_ += real_seconds * std::max(0.0, time.time_scale);
    int steps = 0;
    // A step that sets the time scale to 0 (a dialog opens) is the frame's last.
    while (accumulator_ >= GameTime::fixed_delta && steps < GameTime::max_steps_per_frame && time.time_scale > 0) {
        fixed_step();
        accumulator_ -= GameTime::fixed_delta;
        ++steps;
    }
    // A slow frame drops the steps it could not run rather than snowballing.
    if (accumulator_ >= GameTime::fixed_delta) accumulator_ = 0;

    scene_->flush_start();
    scene_->update_all();
    scene_->remove_destroyed();
    // The GUI is recorded before the drawing starts, so the renderer can
    // prepare it while the rasteriser works on the 3D view.
    for (auto& s : systems_) s->gui_pass(*this);
    scene_->remove_destroyed();
    for (auto& s : systems_) s->draw_scene(*this);
    for (auto& s : systems_) s->end_frame(*this);
    ++time.frame_count;
    input.next_frame();
    apply_pending_load();
}

void Engine::run_steps(std::int64_t steps) {
    const std::int64_t target = time.fixed_step_count + steps;
    int idle_frames = 0;
    while (time.fixed_step_count < target && !quit_requested_) {
        const std::int64_t before = time.fixed_step_count;
        frame(1.0 / 60.0);
        // Time scale 0 (a dialog) would stop the count for ever.
        idle_frames = time.fixed_step_count == before ? idle_frames + 1 : 0;
        if (idle_frames > 600) break;
    }
}

void Engine::quit(int exit_code) {
    if (!quit_requested_) Log::info("quit (exit code " + std::to_string(exit_code) + ")");
    quit_requested_ = true;
    exit_code_ = exit_code;
}

void Engine::shutdown() { scene_->quit_all(); }

}  // namespace sl
