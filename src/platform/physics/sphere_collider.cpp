/*
 * A sphere collider that checks its radius both when set and when its shape is built.
 */
#include "platform/physics/sphere_collider.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/physics/collider_shape.hpp"
#include "platform/physics/value_checks.hpp"

namespace sl {

bool SphereCollider::accept(float radius) const {
    if (is_finite(radius) && radius > 0) return true;
    Log::error("physics: radius " + to_text(radius) + " for " + describe() + " must be above 0");
    return false;
}

void SphereCollider::set_radius(float r) {
    if (!accept(r)) return;
    radius_ = r;
    changed();
}

std::unique_ptr<ColliderShape> SphereCollider::make_shape(Vec3 scale) const {
    const Vec3 s = glm::abs(scale);
    // The constructor's radius is first checked here, then again once scaled: 0.5 at scale (1, -3,
    // 2) gives 1.5, while a scale of zero gives no shape.
    if (!accept(radius_) || !accept(radius_ * std::max({s.x, s.y, s.z}))) return nullptr;
    return std::make_unique<ColliderShape>(std::make_unique<btSphereShape>(radius_ * std::max({s.x, s.y, s.z})));
}

}  // namespace sl
