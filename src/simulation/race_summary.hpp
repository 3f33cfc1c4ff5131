#pragma once
#include <chrono>
#include <cstdint>
#include <iosfwd>

#include "platform/core/system.hpp"

namespace sl {

// Prints the race's JSON line (as --simulate does) once the player's finish
// is recorded, in any run; a replay of a recorded race prints the same line
// but for its wall time.
class RaceSummary : public System {
public:
    RaceSummary(std::ostream& out, std::uint64_t seed) : out_(out), seed_(seed) {}

    void after_fixed_step(Engine& e) override;
    void scene_unloading(Scene&) override;

private:
    std::ostream& out_;
    std::uint64_t seed_;
    bool printed_ = false;
    bool seen_scene_ = false;
    std::int64_t first_step_ = 0;
    std::chrono::steady_clock::time_point started_;
};

}  // namespace sl
