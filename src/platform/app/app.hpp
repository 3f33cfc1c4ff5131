#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/app/command_line.hpp"
#include "platform/input/input_script.hpp"

namespace sl {

class Engine;
class InputPlayback;
class InputRecorder;
class ProfileStore;
class RenderSystem;
struct Screen;

// Owns the store, the engine and its systems for one run of the game.
class App {
public:
    // `input`: timed inputs (--input) fed in from the first frame.
    // `screen_at_start`: run once the profile and the engine exist, before the
    // window opens; it sets the engine's screen (size, full screen) the game
    // starts with, so the window opens that way rather than switching later.
    explicit App(const AppOptions& options, std::optional<InputScript> input = std::nullopt,
                 const std::function<void(Screen&)>& screen_at_start = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Engine& engine() { return *engine_; }
    ProfileStore& store() { return *store_; }
    const AppOptions& options() const { return options_; }
    std::uint64_t seed() const { return seed_; }  // of the random source, given or drawn

    // Loads `first_scene` and runs until quit (or --steps). Returns the exit code.
    int run(const std::string& first_scene);

    // Alt+Enter switched the screen mode (true: full screen).
    std::function<void(bool)> on_fullscreen_changed;
    RenderSystem* renderer() const { return render_; }
    // Print Screen or F2 saved the frame to this file ("" when it could not).
    std::function<void(const std::string&)> on_screenshot;

private:
    void add_systems();
    void toggle_fullscreen();
    int run_headless();
    int run_windowed();
    void show_frame(double dt);  // one frame on screen
    void take_screenshot();      // the frame as a new PNG in the pictures folder
    // The coming frame's time step: the recorded one, else `own`.
    double next_frame_time(double own) const;
    bool input_finished() const;  // a replay ran all its recorded frames
    bool stopped_for_good();      // time stopped with no input left to start it

    AppOptions options_;
    std::uint64_t seed_ = 0;
    InputPlayback* playback_ = nullptr;
    InputRecorder* recorder_ = nullptr;
    std::int64_t stopped_frames_ = 0;
    std::unique_ptr<ProfileStore> store_;
    std::unique_ptr<Engine> engine_;
    RenderSystem* render_ = nullptr;
    bool shown_first_picture_ = false;
};

// A replay starts as its recording did: its seed and first scene, unless
// the command line gives them.
void adopt_recorded_start(AppOptions& options, const InputScript& script);

// The profile file: --data-dir, or the default data folder.
std::string profile_path(const AppOptions& options);

// The system's language name ("ChineseSimplified", "English", ...).
std::string detect_system_language();

}  // namespace sl
