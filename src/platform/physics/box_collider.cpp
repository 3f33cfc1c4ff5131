#include "platform/physics/box_collider.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/physics/collider_shape.hpp"
#include "platform/physics/value_checks.hpp"

namespace sl {
namespace {
// Flat boxes (a plane of a trigger) keep a sliver of thickness.
constexpr float thinnest_half = 0.0025f;
}  // namespace

bool BoxCollider::accept(Vec3 size) const {
    if (is_finite(size) && size.x >= 0 && size.y >= 0 && size.z >= 0) return true;
    Log::error("physics: size " + to_text(size) + " for " + describe() + " must be finite and not negative");
    return false;
}

void BoxCollider::set_size(Vec3 s) {
    if (!accept(s)) return;
    size_ = s;
    changed();
}

std::unique_ptr<ColliderShape> BoxCollider::make_shape(Vec3 scale) const {
    if (!accept(size_)) return nullptr;
    const Vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vec3(thinnest_half));
    auto box = std::make_unique<btBoxShape>(to_bt(half));
    // The margin sits inside the box: keep it well within thin boxes.
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return std::make_unique<ColliderShape>(std::move(box));
}

}  // namespace sl
