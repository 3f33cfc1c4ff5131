#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/physics/ray_hit.hpp"
#include "platform/physics/still_ray_grid.hpp"

struct btDbvtNode;

namespace sl {

class PhysicsWorld;

// Ray casts over the world's broadphase trees, nearest first, with their own
// tests for boxes, spheres and hulls. Each collider is checked for being
// inactive or holding the origin (a probe from inside a car) before its
// shape is tested; the search stack is kept between casts.
class RayCaster {
public:
    explicit RayCaster(PhysicsWorld& world) : world_(world) {}

    // The closest solid hit from `origin` along the unit `direction` within
    // `max_distance`. Skips triggers, colliders of inactive objects and every
    // collider that contains the origin.
    RayHit cast(Vec3 origin, Vec3 direction, float max_distance);

private:
    struct Entry {
        const btDbvtNode* node;
        float enter;  // where the ray enters the node's box, as a fraction
    };
    PhysicsWorld& world_;
    std::vector<Entry> stack_;
    StillRayGrid still_;  // the broadphase's still parts, as of still_version_
    std::uint64_t still_version_ = ~std::uint64_t{0};
};

}  // namespace sl
