#pragma once
#include <memory>

#include "platform/core/math.hpp"
#include "platform/core/system.hpp"
#include "platform/physics/ray_hit.hpp"

namespace sl {

class Collider;
class ContactReporter;
class PhysicsRegistry;
class PhysicsWorld;
class RayCaster;
class RigidBody;

// Rigid bodies, colliders, triggers and rays over one Bullet world. Each
// fixed step: build what is new or changed, apply the scripts' moves, one
// Bullet step of dt, write the poses back, then contact and trigger stays.
// Single-threaded and free of clocks: the same inputs give the same run.
class PhysicsSystem : public System {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    void physics_step(Engine& engine, double dt) override;

    Vec3 gravity() const { return gravity_; }
    void set_gravity(Vec3 g);

    // The closest solid hit within `max_distance` along `direction` (made
    // unit length here). Ignores triggers, inactive objects and colliders
    // that contain `origin`. Sees bodies where the last step left them.
    RayHit raycast(Vec3 origin, Vec3 direction, float max_distance);
    // How far from its origin the body's solid colliders reach, as a ray
    // cast now would meet them; infinity for a body with none in the world.
    float reach(const RigidBody& b);

    // Components register themselves.
    void add(RigidBody& b);
    void remove(RigidBody& b);
    void add(Collider& c);
    void remove(Collider& c);
    void changed(RigidBody& b, bool rebuild);
    void changed(Collider& c);

private:
    Vec3 gravity_{0, -9.81f, 0};
    std::unique_ptr<PhysicsWorld> world_;
    std::unique_ptr<PhysicsRegistry> registry_;
    std::unique_ptr<ContactReporter> contacts_;
    std::unique_ptr<RayCaster> rays_;
};

// The current engine's physics, for scripts; logs and returns nullptr when
// the engine has none.
PhysicsSystem* find_physics(Engine& engine, const char* who);

namespace physics {
// Ray cast in the current engine's physics (an empty hit when it has none).
RayHit raycast(Vec3 origin, Vec3 direction, float max_distance);
}  // namespace physics

}  // namespace sl
