/*
 * Counts fixed steps and destroys the object on the one that equals its lifetime; check rejects
 * lifetimes that the count could not equal.
 */
#include "scenery/particle_resizer_s.hpp"

#include <cmath>
#include <sstream>

#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_registry.hpp"

namespace sl {

void particle_resizer_s::check(float destroy_time, const std::string& where) {
    // Rejects NaN and infinity first, then values such as 0 or 2.5.
    if (std::isfinite(destroy_time) && destroy_time >= 1 && std::floor(destroy_time) == destroy_time) return;
    std::ostringstream e;
    e << where << ": destroy_time: expected a whole number of steps of at least 1, got " << destroy_time;
    throw ContentError(e.str());
}

void particle_resizer_s::fixed_update() {
    // Counts before comparing, so a lifetime of 3 ends on the third call.
    if (static_cast<float>(++step) == destroy_time) scene().destroy(object());
}

}  // namespace sl
