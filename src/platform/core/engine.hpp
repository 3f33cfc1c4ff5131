#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/game_time.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_registry.hpp"
#include "platform/core/screen.hpp"
#include "platform/core/system.hpp"
#include "platform/core/templates.hpp"
#include "platform/input/input_state.hpp"

namespace sl {

// The loop: frames, fixed steps, scenes and the systems that hook in.
// One engine exists at a time; a script reaches the one running it through
// scene().engine(), the engine layer through Engine::current().
class Engine {
public:
    explicit Engine(bool headless = true);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    const bool headless;
    GameTime time;
    Screen screen;
    InputState input;

    SceneRegistry& scenes() { return scenes_; }
    TemplateRegistry& templates() { return templates_; }
    Scene& scene() { return *scene_; }

    // Takes effect at the end of the frame.
    void load_scene(const std::string& name);
    bool load_pending() const { return !pending_load_.empty(); }
    // Builds the scene now; false (and the old scene stays) when it cannot.
    bool load_scene_now(const std::string& name);

    // One frame: input, due fixed steps (at most 5), update, GUI scripts, drawing.
    void frame(double real_seconds);
    // Frames of 1/60 s until at least `steps` more fixed steps have run (a
    // frame runs every step that is due, so one more can run; fixed_step()
    // counts exactly).
    void run_steps(std::int64_t steps);
    void fixed_step();
    double step_fraction() const { return accumulator_ / GameTime::fixed_delta; }

    void add_system(std::unique_ptr<System> s);
    // The first system of type T, or nullptr. Scripts ask for one many times
    // a step (every ray), so the answer is kept per type until the list of
    // systems changes or another engine runs.
    template <class T>
    T* system() const {
        struct Found {
            std::uint64_t systems = 0;  // systems_stamp_ it was found under
            T* system = nullptr;
        };
        static thread_local Found found;
        if (found.systems != systems_stamp_) {
            found.system = nullptr;
            for (const auto& s : systems_)
                if (auto* t = dynamic_cast<T*>(s.get())) {
                    found.system = t;
                    break;
                }
            found.systems = systems_stamp_;
        }
        return found.system;
    }

    void quit(int exit_code = 0);
    bool quit_requested() const { return quit_requested_; }
    int exit_code() const { return exit_code_; }
    void shutdown();  // on_application_quit on every behaviour

private:
    void apply_pending_load();

    SceneRegistry scenes_;
    TemplateRegistry templates_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::unique_ptr<System>> systems_;
    // Unique to this engine and this list of systems, never 0.
    std::uint64_t systems_stamp_;
    static inline std::uint64_t last_systems_stamp_ = 0;
    std::string pending_load_;
    std::set<std::string> reported_missing_;
    double accumulator_ = 0;
    bool quit_requested_ = false;
    int exit_code_ = 0;
};

// Script shorthands for the current engine's scene.
Scene& current_scene();

}  // namespace sl
