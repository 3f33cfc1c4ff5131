/*
 * Reads the car number and six upgrade levels from the profile into one struct, passing each
 * level, but not the car number, through a range check.
 */
#include "foundation/car_levels.hpp"

#include <algorithm>
#include <string>

#include "platform/core/log.hpp"
#include "platform/store/profile_store.hpp"

namespace sl {
namespace {
int level(ProfileStore& p, const char* key) {
    // A stored 14 gives 10 and a stored -3 gives 0. The profile itself is not corrected, so the
    // log line comes again on each read.
    const int stored = p.get_int(key);
    const int kept = std::clamp(stored, 0, car_levels::top_level);
    if (kept != stored)
        Log::error(std::string("profile: ") + key + " " + std::to_string(stored) + " is outside 0.." +
                   std::to_string(car_levels::top_level) + "; using " + std::to_string(kept));
    return kept;
}
}  // namespace

car_levels profile_car_levels() {
    ProfileStore& p = profile();
    return car_levels{p.get_int("car_number"),
                      static_cast<float>(level(p, "lvl_engine")),
                      static_cast<float>(level(p, "lvl_tire")),
                      static_cast<float>(level(p, "lvl_armor")),
                      static_cast<float>(level(p, "lvl_hydra")),
                      level(p, "lvl_weapon"),
                      level(p, "lvl_nitro")};
}

}  // namespace sl
