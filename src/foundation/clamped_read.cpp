/*
 * Reads profile numbers and forces them into a range, treating a NaN apart because it compares
 * false with both ends.
 */
#include "foundation/clamped_read.hpp"

#include <algorithm>
#include <variant>

#include "platform/store/profile_store.hpp"

namespace sl {
namespace {
template <class T>
T clamp_to(T v, T lo, T hi) {
    // A reversed range shrinks to lo, since std::clamp is undefined when hi is below lo.
    if (hi < lo) hi = lo;
    if (!(v == v)) return lo;  // NaN
    return std::clamp(v, lo, hi);
}
}  // namespace

int clamped_int(const std::string& key, int lo, int hi) { return clamp_to(profile().get_int(key), lo, hi); }

float clamped_float(const std::string& key, float lo, float hi) {
    return clamp_to(profile().get_float(key), lo, hi);
}

float clamped_float(const std::string& key, float lo, float hi, float not_a_number) {
    const auto& all = profile().all();
    const auto found = all.find(key);
    if (found != all.end() && std::holds_alternative<std::string>(found->second)) return not_a_number;
    const float v = profile().get_float(key);
    // Tested before clamp_to, which would turn the NaN into lo.
    if (!(v == v)) return not_a_number;
    return clamp_to(v, lo, hi);
}

}  // namespace sl
