#include "race/race_watch.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/object.hpp"
#include "platform/physics/physics_system.hpp"
#include "race/race_entrant.hpp"
#include "race/touch_memory.hpp"

namespace sl {
namespace {
// How far below a car the road is looked for.
constexpr float road_probe = 60;
// Room for a ray's own rounding against the floor's bound.
constexpr float rounding = 0.01f;

float tilt_of(const Transform& t) {
    const float c = std::clamp(t.up().y, -1.0f, 1.0f);
    return std::acos(c) * 57.2957795f;
}
}  // namespace

void race_watch::watch(race_entrant& car) {
    cars_.push_back({&car, &car.object().add<touch_memory>(), {}});
}

void race_watch::watch_pose(entry& e) {
    record& r = e.r;
    const race_entrant& car = *e.car;
    const bool touched = e.touches && e.touches->take();
    r.since_cause = touched || car.hp <= 0 ? 0 : r.since_cause + 1;
    const Transform& t = car.transform();
    const Vec3 p = t.position();
    if (p.y < 0 || car.hp <= 0) {
        r.rolled = false;
        return;
    }
    ++r.on_track_steps;
    const float tilt = tilt_of(t);
    if (tilt > tilt_angle) ++r.tilted_steps;
    const bool rolled = tilt > roll_angle;
    if (rolled && !r.rolled) {
        ++r.rolls;
        if (r.since_cause > cause_window) ++r.lone_rolls;
    }
    r.rolled = rolled;
    // The road below is no lower than the floor: nearer than the record, a
    // ray could not better it.
    if (floor_ && p.y - floor_->lowest(p.x, p.z) + rounding <= r.max_height_above_road) return;
    const RayHit below = physics::raycast(p, Vec3(0, -1, 0), road_probe);
    if (below && below.object && below.object->name() == "road")
        r.max_height_above_road = std::max(r.max_height_above_road, below.distance);
}

void race_watch::step() {
    if (!floor_ && !cars_.empty() && cars_.front().car) floor_.emplace(cars_.front().car->object().scene());
    for (entry& e : cars_) {
        if (!e.car) continue;
        const Vec3 p = e.car->transform().position();
        if (!(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))) {
            e.r.finite = false;
            continue;
        }
        // A car wrecked after its finish stays below until the race ends.
        e.r.below = p.y < 0 && e.car->was_finish == 0 ? e.r.below + 1 : 0;
        e.r.longest_below = std::max(e.r.longest_below, e.r.below);
        watch_pose(e);
    }
}

const race_watch::record* race_watch::find(const race_entrant& car) const {
    for (const entry& e : cars_)
        if (e.car.get() == &car) return &e.r;
    return nullptr;
}

}  // namespace sl
