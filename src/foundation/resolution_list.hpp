#pragma once
#include <array>
#include <string>

#include "platform/core/math.hpp"

namespace sl {

// The screen sizes the profile's "resolution" (0..1) chooses from:
// entry ceiling(resolution x 9), 0 = 640 x 480 ... 9 = 1600 x 900.
const std::array<Vec2, 10>& screen_size_list();

// The list entry of a resolution value, kept in 0..9.
int resolution_index(float resolution);

// "resolution" from the profile, kept in 0..1 (a value that is no number reads 0.4).
float stored_resolution();

// "1280x720": the width and height of the entry for a resolution value.
std::string resolution_text(float resolution);

}  // namespace sl
