/*
 * Turns a radius, a full height and an axis into a Bullet capsule scaled to its object. Each
 * setter tests the new value beside the stored ones and keeps it only when they pass, then calls
 * changed(); make_shape tests again, before and after scaling.
 */
#include "platform/physics/capsule_collider.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/physics/collider_shape.hpp"
#include "platform/physics/value_checks.hpp"

namespace sl {

bool CapsuleCollider::accept(float radius, float height, int axis) const {
    if (is_finite(radius) && radius > 0 && is_finite(height) && height >= 0 && axis >= 0 && axis <= 2) return true;
    Log::error("physics: radius " + to_text(radius) + ", height " + to_text(height) + " and axis " +
               std::to_string(axis) + " for " + describe() +
               " make no capsule (radius above 0, height 0 or more, axis 0, 1 or 2)");
    return false;
}

void CapsuleCollider::set_radius(float r) {
    if (!accept(r, height_, axis_)) return;
    radius_ = r;
    changed();
}

void CapsuleCollider::set_height(float h) {
    if (!accept(radius_, h, axis_)) return;
    height_ = h;
    changed();
}

void CapsuleCollider::set_axis(int axis) {
    if (!accept(radius_, height_, axis)) return;
    axis_ = axis;
    changed();
}

std::unique_ptr<ColliderShape> CapsuleCollider::make_shape(Vec3 scale) const {
    if (!accept(radius_, height_, axis_)) return nullptr;
    // A mirrored object has negative scale, which would otherwise make the sizes negative.
    const Vec3 s = glm::abs(scale);
    // At scale (1, 3, 2) with axis 1, radius 0.5 and height 2, across is 2, the radius 1 and the
    // height 6, which leaves 4 for the straight part.
    const float across = axis_ == 0 ? std::max(s.y, s.z) : (axis_ == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
    const float radius = radius_ * across;
    // A scale of 0 across the axis, or a product that overflows to infinity, shows only here.
    if (!accept(radius, height_ * s[axis_], axis_)) return nullptr;
    // Bullet's height is the straight part between the two cap centres.
    const float straight = std::max(0.0f, height_ * s[axis_] - 2 * radius);
    std::unique_ptr<btCapsuleShape> shape;
    if (axis_ == 0) shape = std::make_unique<btCapsuleShapeX>(radius, straight);
    else if (axis_ == 1) shape = std::make_unique<btCapsuleShape>(radius, straight);
    else shape = std::make_unique<btCapsuleShapeZ>(radius, straight);
    return std::make_unique<ColliderShape>(std::move(shape));
}

}  // namespace sl
