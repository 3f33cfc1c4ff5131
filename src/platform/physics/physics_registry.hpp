#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/physics/collider_trees.hpp"

namespace sl {

class BodyBinding;
class Collider;
class ColliderBinding;
class Object;
class PhysicsWorld;
class RigidBody;

// Every body and collider the physics knows, and the Bullet objects built for
// them. Building is lazy: what was added, moved under another body, switched
// on or off or changed is sorted out in sync(), before the next step.
class PhysicsRegistry {
public:
    explicit PhysicsRegistry(PhysicsWorld& world);
    ~PhysicsRegistry();
    PhysicsRegistry(const PhysicsRegistry&) = delete;
    PhysicsRegistry& operator=(const PhysicsRegistry&) = delete;

    BodyBinding& add(RigidBody& b);
    void remove(BodyBinding& b);
    ColliderBinding& add(Collider& c);
    void remove(ColliderBinding& c);
    void body_changed(BodyBinding& b, bool rebuild);
    void collider_changed(ColliderBinding& c);
    // Every body takes the world's gravity again.
    void gravity_changed();

    // Before a step: activity, script moves, ownership, shapes and compounds.
    void sync(Vec3 gravity);
    // Only what was added or changed since (ray casts between steps).
    void sync_structure(Vec3 gravity);

    const std::vector<std::unique_ptr<BodyBinding>>& bodies() const { return bodies_; }
    // Unhooks every component (the system goes away first).
    void release_components();

private:
    // The binding of the nearest RigidBody at or above `o`.
    static BodyBinding* nearest_body(Object& o);
    void probe_bodies();
    void probe_colliders();
    void probe(ColliderBinding& c);
    void resolve(ColliderBinding& c);
    void place(ColliderBinding& c);
    // Drops the places removed colliders left.
    void close_gaps();

    PhysicsWorld& world_;
    std::vector<std::unique_ptr<BodyBinding>> bodies_;
    std::vector<std::unique_ptr<ColliderBinding>> colliders_;  // creation order; empty where removed
    bool gaps_ = false;
    std::uint32_t next_id_ = 0;
    bool dirty_ = true;

    ColliderTrees trees_;
    std::vector<ColliderBinding*> moved_;  // what the trees handed on this sync
    bool regroup_ = true;  // colliders came or went, or the trees changed shape
};

}  // namespace sl
