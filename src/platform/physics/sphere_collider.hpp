#pragma once
#include "platform/physics/collider.hpp"

namespace sl {

// A sphere around `center`; the largest scale axis scales the radius.
class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, Vec3 center = Vec3(0)) : Collider(center), radius_(radius) {}
    float radius() const { return radius_; }
    void set_radius(float r);

protected:
    std::unique_ptr<ColliderShape> make_shape(Vec3 scale) const override;
    const char* kind() const override { return "sphere collider"; }

private:
    // False (after a log line) for settings that make no shape.
    bool accept(float radius) const;
    float radius_;
};

}  // namespace sl
