#pragma once
#include <cstdint>
#include <memory>

#include "platform/physics/behaviour_list.hpp"
#include "platform/physics/bullet.hpp"
#include "platform/physics/collider_shape.hpp"
#include "platform/physics/object_probe.hpp"

namespace sl {

class BodyBinding;
class Collider;
class PhysicsWorld;

enum class ColliderRole {
    none,            // no usable shape
    child,           // a shape in its body's compound
    body_trigger,    // a trigger that follows its body
    static_solid,
    static_trigger,
};

// The Bullet side of one Collider: its shape and where that shape lives.
class ColliderBinding {
public:
    ColliderBinding(Collider& c, std::uint32_t id, PhysicsWorld& world);
    ~ColliderBinding();
    ColliderBinding(const ColliderBinding&) = delete;
    ColliderBinding& operator=(const ColliderBinding&) = delete;

    Collider& collider;
    const std::uint32_t id;  // creation order: sorts pairs the same way every run
    std::size_t slot = 0;    // in the registry's list

    BodyBinding* owner = nullptr;
    ColliderRole role = ColliderRole::none;
    int child_index = -1;      // in the owner's compound
    btTransform local;         // pose relative to the owner's object (child, body trigger)
    ObjectProbe seen;          // at the last sync; the stamp stops at the owner's object
    bool needs_resolve = true; // find the owner again
    bool needs_shape = true;   // build the shape again
    bool needs_place = false;  // put the standalone object where the collider is
    BehaviourList behaviours;  // of the collider's own object

    // Builds the shape from the collider's settings and its object's scale.
    void build_shape();
    bool usable() const { return shape_ != nullptr; }
    btCollisionShape* shape() const { return shape_ ? shape_->shape.get() : nullptr; }
    const MeshRayGrid* ray_grid() const { return shape_ ? shape_->ray_grid.get() : nullptr; }
    bool is_trigger() const { return role == ColliderRole::body_trigger || role == ColliderRole::static_trigger; }

    // The collider's pose in the world now: its object's, moved by the centre.
    btTransform world_pose() const;

    // A standalone Bullet object for static parts and triggers, in the world while `live`.
    void place_standalone(ColliderRole r, const btTransform& pose, bool live);
    void move_standalone(const btTransform& pose);
    void remove_standalone();

    // Where the shape is in the world now, and whether a world point lies inside it.
    btTransform shape_transform() const;
    bool contains(const btVector3& world_point) const;

private:
    PhysicsWorld& world_;
    std::unique_ptr<ColliderShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    ColliderRole object_role_ = ColliderRole::none;
    bool in_world_ = false;
};

}  // namespace sl
