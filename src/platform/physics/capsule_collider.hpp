#pragma once
#include "platform/physics/collider.hpp"

namespace sl {

// A capsule along one of the object's axes (0 = x, 1 = y, 2 = z). `height`
// is the full length, caps included; below 2 × radius it is a sphere. The
// axis's scale scales the height, the larger of the other two the radius.
class CapsuleCollider : public Collider {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, int axis = 1, Vec3 center = Vec3(0))
        : Collider(center), radius_(radius), height_(height), axis_(axis) {}
    float radius() const { return radius_; }
    float height() const { return height_; }
    int axis() const { return axis_; }
    void set_radius(float r);
    void set_height(float h);
    void set_axis(int axis);

protected:
    std::unique_ptr<ColliderShape> make_shape(Vec3 scale) const override;
    const char* kind() const override { return "capsule collider"; }

private:
    // False (after a log line) for settings that make no shape.
    bool accept(float radius, float height, int axis) const;
    float radius_;
    float height_;
    int axis_;
};

}  // namespace sl
