#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sl {

struct career_race;

// Draws the money of a headless career as a PNG: the money after each race,
// the cars bought (their class letter), the lost races and, where a car is
// required, its price as a tick. False when the file cannot be written.
bool draw_career_plot(const std::vector<career_race>& races, std::uint64_t seed, const std::string& file);

}  // namespace sl
