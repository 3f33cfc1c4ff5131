#include "race/race_watch.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/object.hpp"
#include "race/race_entrant.hpp"

namespace sl {

void race_watch::watch(const race_entrant& car) { cars_.push_back({&car, {}}); }

void race_watch::step() {
    for (entry& e : cars_) {
        if (!e.car) continue;
        const Vec3 p = e.car->transform().position();
        if (!(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))) e.r.finite = false;
        // A car wrecked after its finish stays below until the race ends.
        e.r.below = p.y < 0 && e.car->was_finish == 0 ? e.r.below + 1 : 0;
        e.r.longest_below = std::max(e.r.longest_below, e.r.below);
    }
}

const race_watch::record* race_watch::find(const race_entrant& car) const {
    for (const entry& e : cars_)
        if (e.car.get() == &car) return &e.r;
    return nullptr;
}

}  // namespace sl
