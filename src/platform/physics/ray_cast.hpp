#pragma once
#include "platform/core/math.hpp"
#include "platform/physics/ray_hit.hpp"

class btCollisionWorld;

namespace sl {

// The closest solid hit from `origin` along the unit `direction` within
// `max_distance`. Skips triggers, colliders of inactive objects and every
// collider that contains the origin (a probe from inside a car).
RayHit cast_ray(btCollisionWorld& world, Vec3 origin, Vec3 direction, float max_distance);

}  // namespace sl
