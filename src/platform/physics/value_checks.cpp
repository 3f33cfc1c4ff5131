/*
 * Tests floats and vectors for NaN and infinity, and formats them as short text.
 */
#include "platform/physics/value_checks.hpp"

#include <cmath>
#include <cstdio>

namespace sl {

bool is_finite(float f) { return std::isfinite(f); }
bool is_finite(Vec3 v) { return is_finite(v.x) && is_finite(v.y) && is_finite(v.z); }

std::string to_text(float f) {
    char buf[32];
    // %g keeps six significant digits, so 0.1234567 prints as 0.123457.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
    return buf;
}

std::string to_text(Vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%g, %g, %g)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buf;
}

}  // namespace sl
