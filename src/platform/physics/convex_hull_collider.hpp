#pragma once
#include <vector>

#include "platform/physics/collider.hpp"

namespace sl {

// The convex hull of a set of points in the object's frame (at least four).
class ConvexHullCollider : public Collider {
public:
    explicit ConvexHullCollider(std::vector<Vec3> points = {}, Vec3 center = Vec3(0))
        : Collider(center), points_(std::move(points)) {}
    const std::vector<Vec3>& points() const { return points_; }
    void set_points(std::vector<Vec3> points);

protected:
    std::unique_ptr<ColliderShape> make_shape(Vec3 scale) const override;
    const char* kind() const override { return "convex hull collider"; }

private:
    // False (after a log line) for settings that make no shape.
    bool accept(const std::vector<Vec3>& points) const;
    std::vector<Vec3> points_;
};

}  // namespace sl
