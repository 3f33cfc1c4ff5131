#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

namespace sl {

class Engine;
struct AppOptions;
class controller_s;
class race_watch;

// What a finished (or abandoned) simulated race says, as one JSON line; with
// a watch, each car also says whether its position stayed a number and its
// longest stay below the track.
std::string race_result_json(const controller_s& controller, const std::string& scene, std::uint64_t seed,
                             std::int64_t steps, double wall_seconds, const race_watch* watch = nullptr);

// --simulate: loads the race scene with the bot at the wheel and runs one
// frame per fixed step until the controller records the player's finish (exit code 0) or
// `max_steps` run out (3). Prints the JSON line to `out` either way; a scene
// that does not load is exit code 1.
int run_race_simulation(Engine& engine, const AppOptions& options, std::ostream& out);

}  // namespace sl
