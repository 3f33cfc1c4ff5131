#include "race/camera_trigger_s.hpp"

#include <cmath>

#include "foundation/scene_helpers.hpp"
#include "platform/physics/physics_system.hpp"
#include "race/player_car_s.hpp"

namespace sl {
namespace {
constexpr float lift_step = 0.1f;
constexpr float top_lift = 2;
// No part of a player's car lies farther than this from its origin.
constexpr float car_reach = 5;
}  // namespace

void camera_trigger_s::start() { player_car_s = find_script<sl::player_car_s>(scene(), "player_car"); }

void camera_trigger_s::fixed_update() {
    sl::player_car_s* car = player_car_s.get();
    if (!car) return;
    const Vec3 at = transform().position(), car_at = car->transform().position();
    // Only the car itself under the probe lifts: with the car lower down
    // the track, the ray would reach the road below the probe instead. So
    // while the car is not below the probe, the ray is not cast at all.
    const bool below = std::hypot(at.x - car_at.x, at.z - car_at.z) <= car_reach;
    ray_down = below ? physics::raycast(at, Vec3(0, -1, 0), std::fabs(at.y - car_at.y)) : RayHit{};
    if (ray_down && ray_down.body_object == &car->object()) {
        if (car->cam_up < top_lift) car->cam_up += lift_step;
    } else if (car->cam_up > 0) {
        car->cam_up -= lift_step;
    }
    in_coll = 0;
}

}  // namespace sl
