/*
 * Reads the numbers that pick a car, an upgrade level or a level-bar picture and returns each
 * within its valid range. A bad value is corrected only in the result; the profile keeps what it
 * had. log_once() keeps repeated reads from filling the log.
 */
#include "foundation/owned_car.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/log.hpp"
#include "platform/store/profile_store.hpp"

namespace sl {
namespace {
// The set holds `what`, not the line, so a second, different bad value under the same key logs
// nothing more.
void log_once(const std::string& what, const std::string& line) {
    static std::set<std::string> logged;
    if (logged.insert(what).second) Log::error(line);
}
}  // namespace

int owned_car_number() {
    const int car = profile().get_int("car_number");
    // A bad car number is not moved to the nearest car: 7 gives -1, not 4.
    if (car >= -1 && car <= 4) return car;
    log_once("car_number", "profile: car_number " + std::to_string(car) + " is no car (-1..4); counted as no car");
    return -1;
}

int upgrade_level(const std::string& key) {
    const int level = profile().get_int(key);
    if (level >= 0 && level <= max_upgrade_level) return level;
    const int kept = std::clamp(level, 0, max_upgrade_level);
    log_once(key, "profile: " + key + " " + std::to_string(level) + " is outside 0..10; read as " +
                      std::to_string(kept));
    return kept;
}

int bar_index(float curr_scale) {
    const float whole = std::floor(curr_scale);
    // NaN fails both comparisons, so it never reaches the cast; 16.9 floors to 16 and passes.
    if (whole >= 0 && whole <= last_bar_picture) return static_cast<int>(whole);
    const int kept = whole > 0 ? last_bar_picture : 0;  // NaN reads 0
    log_once("bar_index", "level bar: picture " + std::to_string(curr_scale) + " is outside 0..16; drawing " +
                              std::to_string(kept));
    return kept;
}

}  // namespace sl
