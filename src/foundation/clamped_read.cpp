#include "foundation/clamped_read.hpp"

#include <algorithm>

#include "platform/store/profile_store.hpp"

namespace sl {
namespace {
template <class T>
T clamp_to(T v, T lo, T hi) {
    if (hi < lo) hi = lo;
    if (!(v == v)) return lo;  // NaN
    return std::clamp(v, lo, hi);
}
}  // namespace

int clamped_int(const std::string& key, int lo, int hi) { return clamp_to(profile().get_int(key), lo, hi); }

float clamped_float(const std::string& key, float lo, float hi) {
    return clamp_to(profile().get_float(key), lo, hi);
}

}  // namespace sl
