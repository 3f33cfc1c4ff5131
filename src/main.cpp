#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "content/game_scenes.hpp"
#include "foundation/variables_s.hpp"
#include "platform/app/app.hpp"
#include "platform/app/command_line.hpp"
#include "platform/store/profile_store.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const sl::ParseResult parsed = sl::parse_command_line(args);
    if (!parsed.options) {
        if (!parsed.error.empty()) std::cerr << "scrapline: " << parsed.error << "\n";
        std::cerr << sl::usage_text();
        return parsed.error.empty() ? 0 : 2;
    }
    const sl::AppOptions& options = *parsed.options;

    sl::App app(options);
    if (options.dump_profile) {
        std::cout << app.store().to_json() << "\n";
        return 0;
    }
    sl::register_game_scenes(app.engine());
    std::string first = options.scene.empty() ? "scene_base" : options.scene;
    // A run that starts past the menu still gets the first-launch profile.
    if (!options.scene.empty()) sl::variables_s::ensure_first_launch(app.store());
    return app.run(first);
}
