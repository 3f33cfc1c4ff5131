/*
 * Turns a checked set of points into a Bullet hull. The points are kept unscaled, and the scale
 * goes in each time a shape is made.
 */
#include "platform/physics/convex_hull_collider.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/physics/collider_shape.hpp"
#include "platform/physics/value_checks.hpp"

namespace sl {
namespace {
// Bullet rounds a hull outwards by its margin; keep that small.
constexpr float hull_margin = 0.01f;
}  // namespace

// Counts points without looking for duplicates or points in one plane.
bool ConvexHullCollider::accept(const std::vector<Vec3>& points) const {
    const bool finite = std::all_of(points.begin(), points.end(), [](Vec3 p) { return is_finite(p); });
    if (points.size() >= 4 && finite) return true;
    Log::error("physics: " + describe() + " needs at least 4 finite points, got " + std::to_string(points.size()) +
               (finite ? "" : " with some not finite"));
    return false;
}

void ConvexHullCollider::set_points(std::vector<Vec3> points) {
    // A refused set leaves the old points and shape in place.
    if (!accept(points)) return;
    points_ = std::move(points);
    changed();
}

std::unique_ptr<ColliderShape> ConvexHullCollider::make_shape(Vec3 scale) const {
    // Checked again because the constructor stores its points unchecked, by default none.
    if (!accept(points_)) return nullptr;
    auto hull = std::make_unique<btConvexHullShape>();
    // False puts off the bounds, which are then worked out once for all points.
    for (Vec3 p : points_) hull->addPoint(to_bt(p * scale), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    // The faces' planes tell whether a point lies inside.
    hull->initializePolyhedralFeatures();
    hull->setMargin(hull_margin);
    return std::make_unique<ColliderShape>(std::move(hull));
}

}  // namespace sl
