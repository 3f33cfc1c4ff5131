#pragma once
#include <memory>
#include <string>

#include "platform/app/command_line.hpp"

namespace sl {

class Engine;
class ProfileStore;

// Owns the store, the engine and its systems for one run of the game.
class App {
public:
    explicit App(const AppOptions& options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Engine& engine() { return *engine_; }
    ProfileStore& store() { return *store_; }
    const AppOptions& options() const { return options_; }

    // Loads `first_scene` and runs until quit (or --steps). Returns the exit code.
    int run(const std::string& first_scene);

private:
    void add_systems();
    int run_headless();
    int run_windowed();
    int finish_steps();

    AppOptions options_;
    std::unique_ptr<ProfileStore> store_;
    std::unique_ptr<Engine> engine_;
};

// The system's language name ("ChineseSimplified", "English", ...).
std::string detect_system_language();

}  // namespace sl
