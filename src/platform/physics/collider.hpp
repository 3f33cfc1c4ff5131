#pragma once
#include <memory>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace sl {

class PhysicsSystem;
class ColliderBinding;
class RigidBody;
struct ColliderShape;

// A collision shape on an object. It belongs to the nearest RigidBody at or
// above its object (one compound body, shapes placed relative to the body's
// object); with no body above it, it is static. A trigger never pushes: it
// reports trigger stays instead. The physics builds the shape before the next
// step, from the settings and the object's scale at that time; later changes
// through the setters rebuild it.
class Collider : public Component {
public:
    ~Collider() override;
    void on_attach() override;

    bool is_trigger() const { return trigger_; }
    void set_trigger(bool on);
    Vec3 center() const { return center_; }  // in the object's own frame, before scale
    void set_center(Vec3 c);

    // The nearest RigidBody at or above this object (nullptr: static).
    RigidBody* attached_rigidbody() const;

    // Triangle meshes never move and never belong to a body.
    virtual bool static_only() const { return false; }

protected:
    explicit Collider(Vec3 center) : center_(center) {}
    // The shape for the current settings with `scale` applied, centred on the
    // shape's origin; nullptr (after a log line) when the settings make none.
    virtual std::unique_ptr<ColliderShape> make_shape(Vec3 scale) const = 0;
    // Settings changed: the shape is built again before the next step.
    void changed();
    // "the box collider on \"name\"", for log lines.
    std::string describe() const;
    virtual const char* kind() const = 0;

private:
    friend class PhysicsSystem;
    friend class PhysicsRegistry;
    friend class ColliderBinding;
    PhysicsSystem* system_ = nullptr;
    ColliderBinding* binding_ = nullptr;
    bool trigger_ = false;
    Vec3 center_{0};
};

}  // namespace sl
