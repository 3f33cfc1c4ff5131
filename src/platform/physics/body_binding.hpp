#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/behaviour_list.hpp"
#include "platform/physics/bullet.hpp"
#include "platform/physics/object_probe.hpp"

namespace sl {

class ColliderBinding;
class PhysicsWorld;
class RigidBody;

// The Bullet side of one RigidBody: a btRigidBody over a compound of the
// solid colliders that belong to it, and the triggers that follow it.
class BodyBinding {
public:
    BodyBinding(RigidBody& b, std::uint32_t id, PhysicsWorld& world);
    ~BodyBinding();
    BodyBinding(const BodyBinding&) = delete;
    BodyBinding& operator=(const BodyBinding&) = delete;

    RigidBody& body;
    const std::uint32_t id;

    std::vector<ColliderBinding*> members;  // every collider that belongs here, by id
    ObjectProbe seen;                        // of the body's object, at the last sync
    bool needs_rebuild = true;
    bool teleported = false;    // a script moved the object since the last step
    bool settings_dirty = true; // gravity, constraints, sleeping
    BehaviourList behaviours;   // of the body's object

    const std::vector<ColliderBinding*>& children() const { return children_; }
    btRigidBody& rigid() { return rigid_; }
    const btRigidBody& rigid() const { return rigid_; }
    bool in_world() const { return in_world_; }
    bool dynamic() const;
    // Distance from the body's origin to the farthest corner of its compound's
    // bounds; infinity before the compound is built or with nothing in it.
    float reach() const;

    // Out of the world, with an empty compound (a member's shape is going away).
    void detach();
    // Compound, mass and flags from the members; back into the world if active.
    void rebuild(Vec3 gravity);
    // A child collider moved on the body: its place in the compound follows.
    void move_child(ColliderBinding& c);

    // Before the step: teleports, settings, moves, velocities and forces.
    void push(float dt, Vec3 gravity);
    // After the step: stops a fast body at walls, reads velocities back and
    // writes the pose to the object.
    void pull();

private:
    void apply_settings(Vec3 gravity);
    // Two bodies driven by move_position that touch side to side: each drive
    // renews its speed every step, so pressing on would pump the contact
    // with a fresh impulse each step (spinning and lifting them). The drive
    // keeps the first knock but no longer presses into the other body
    // faster than that one moves away.
    void give_way_to_driven_bodies(btVector3& v) const;
    void keep_out_of_walls();

    PhysicsWorld& world_;
    btCompoundShape compound_;
    btRigidBody rigid_;
    std::vector<ColliderBinding*> children_;  // compound order
    std::vector<ColliderBinding*> triggers_;
    bool in_world_ = false;

    // Wall guard: a box within the body's bounds (half sizes and centre in
    // the body's frame) swept along a step that is long for the body's size.
    btVector3 bounds_half_{0, 0, 0};
    btVector3 sweep_half_{0, 0, 0};
    btVector3 sweep_centre_{0, 0, 0};
    btVector3 step_start_{0, 0, 0};

    // This step's vertical drive and the vertical velocity it would end with untouched.
    float drive_y_ = 0;
    float free_y_ = 0;
    bool driven_ = false;  // moved by move_position in its last step
};

}  // namespace sl
