#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sl {

// What `scrapline` was asked to do.
struct AppOptions {
    bool headless = false;
    bool verbose = false;     // every log line on stderr, not only warnings and errors
    std::string data_dir;     // empty: the default data folder
    std::uint64_t seed = 0;
    bool has_seed = false;
    std::string scene;        // empty: the normal start
    std::int64_t steps = -1;  // run this many fixed steps, then stop
    int window_width = 0, window_height = 0;  // --window WxH
    std::string screenshot;
    bool dump_profile = false;
    bool autopilot = false;
    bool simulate = false;
    bool confirm = false;  // --simulate: confirm the results screen, so its profile writes happen
    std::int64_t max_steps = 60000;
    bool simulate_career = false;  // a whole career headless, one JSON line a race
    int max_attempts = 20;         // --simulate-career: tries of one event before it is stuck
    std::string plot;              // --simulate-career: draw the money as a PNG here
    std::string export_sounds;
    std::string track_map;  // --track-map FILE: draw this track's layout into --plot
    std::string input;   // --input FILE: timed inputs to feed in
    std::string record;  // --record FILE: write what the player did
    bool version = false;  // print version_text() and exit
};

struct ParseResult {
    std::optional<AppOptions> options;  // empty on a bad command line
    std::string error;                  // what was wrong
};

ParseResult parse_command_line(const std::vector<std::string>& args);
std::string usage_text();
std::string version_text();  // "scrapline X.Y.Z"

}  // namespace sl
