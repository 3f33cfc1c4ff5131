#pragma once
#include <string>

#include "platform/core/math.hpp"

namespace sl {

// Checks and texts for the log lines that reject bad physics input.
bool is_finite(Vec3 v);
bool is_finite(float f);
std::string to_text(Vec3 v);
std::string to_text(float f);

}  // namespace sl
