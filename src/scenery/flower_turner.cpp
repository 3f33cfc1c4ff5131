/*
 * Turns the flowers near the camera to its yaw, finding them through a grid of cells keyed by x
 * and z. Flowers are filed once, by add, and not moved between cells later. The handles may
 * outlive their flowers, so a cell is purged when a turn visits it.
 */
#include "scenery/flower_turner.hpp"

#include <cmath>

#include "platform/core/object.hpp"
#include "scenery/flower_s.hpp"

namespace sl {

FlowerTurner::FlowerTurner() { step_every(flower_s::turn_every); }

FlowerTurner& FlowerTurner::of(Object& flowers_set) {
    if (auto* t = flowers_set.get<FlowerTurner>()) return *t;
    return flowers_set.add<FlowerTurner>();
}

FlowerTurner::Cell FlowerTurner::cell_of(float x, float z) {
    // floor, not a plain cast, keeps negative cells apart: x = -10 gives cell -1, where truncation
    // would give 0.
    return {long(std::floor(x / cell)), long(std::floor(z / cell))};
}

void FlowerTurner::add(flower_s& flower) {
    if (!camera_) camera_ = flower.my_camera;
    const Vec3 p = flower.transform().position();
    cells_[cell_of(p.x, p.z)].emplace_back(&flower);
}

void FlowerTurner::fixed_update() {
    Object* cam = camera_.get();
    if (!cam) return;
    const Vec3 at = cam->transform.position();
    const Quat facing = rot::euler(0, cam->transform.euler_angles().y, 0);
    const float reach = flower_s::turn_distance;
    // With the camera at x = 120 the reach is -30 to 270, so cells -1 to 5 are visited.
    const Cell lo = cell_of(at.x - reach, at.z - reach), hi = cell_of(at.x + reach, at.z + reach);
    for (long x = lo.first; x <= hi.first; ++x)
        for (long z = lo.second; z <= hi.second; ++z) {
            auto it = cells_.find({x, z});
            if (it == cells_.end()) continue;
            // Dead handles must go first, as the loop below dereferences each one.
            std::erase_if(it->second, [](const Ref<flower_s>& f) { return !f; });
            for (const Ref<flower_s>& f : it->second) {
                Transform& t = f->transform();
                // The cells cover a square, so the true distance is still tested.
                if (f->object().active() && glm::distance(at, t.position()) < reach) t.set_rotation(facing);
            }
        }
}

}  // namespace sl
