#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

namespace sl {

class Engine;
struct AppOptions;
class controller_s;

// What a finished (or abandoned) simulated race says, as one JSON line.
std::string race_result_json(const controller_s& controller, const std::string& scene, std::uint64_t seed,
                             std::int64_t steps, double wall_seconds);

// --simulate: loads the race scene with the bot at the wheel and runs fixed
// steps until the controller records the player's finish (exit code 0) or
// `max_steps` run out (3). Prints the JSON line to `out` either way; a scene
// that does not load is exit code 1.
int run_race_simulation(Engine& engine, const AppOptions& options, std::ostream& out);

}  // namespace sl
