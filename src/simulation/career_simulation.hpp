#pragma once
#include <iosfwd>

namespace sl {

class Engine;
struct AppOptions;

// --simulate-career: plays the career from the main menu on the profile in
// use, one JSON line per race on `out`, then a summary line. Exit codes:
// 0 completed, 3 a race ran out of steps, 4 stuck, 5 the money did not add up.
int run_career_simulation(Engine& engine, const AppOptions& options, std::ostream& out);

}  // namespace sl
