/*
 * Runs the fixed physics step and answers rays, over a world, a registry of bindings, a contact
 * reporter and a ray caster. Component calls are passed on to the registry, where building waits
 * for the next step, ray or reach query. A step goes through sync, push, the world's step and
 * pull, then hands out contacts.
 */
#include "platform/physics/physics_system.hpp"

#include <limits>

#include <algorithm>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/body_binding.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collider_binding.hpp"
#include "platform/physics/contact_reporter.hpp"
#include "platform/physics/physics_registry.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/ray_cast.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/value_checks.hpp"

namespace sl {
PhysicsSystem::PhysicsSystem()
    : world_(std::make_unique<PhysicsWorld>()),
      registry_(std::make_unique<PhysicsRegistry>(*world_)),
      contacts_(std::make_unique<ContactReporter>()),
      rays_(std::make_unique<RayCaster>(*world_)) {}

PhysicsSystem::~PhysicsSystem() {
    registry_->release_components();
    registry_.reset();  // takes every Bullet object out of the world first
}

void PhysicsSystem::set_gravity(Vec3 g) {
    if (!is_finite(g)) {
        Log::error("physics: gravity " + to_text(g) + " is not a finite vector; keeping " + to_text(gravity_));
        return;
    }
    gravity_ = g;
    registry_->gravity_changed();
}

void PhysicsSystem::physics_step(Engine&, double dt) {
    const float step = static_cast<float>(dt);
    // Comes first because it may build or detach bodies, and in_world() below must be asked after
    // that.
    registry_->sync(gravity_);
    for (const auto& b : registry_->bodies())
        if (b->in_world()) b->push(step, gravity_);
    world_->step(step);
    for (const auto& b : registry_->bodies())
        if (b->in_world()) b->pull();
    // The poses are written back by now, and both walks over bodies() are done, so adding or
    // removing a body during dispatch would not upset them.
    contacts_->collect(world_->dispatcher());
    contacts_->dispatch();
}

RayHit PhysicsSystem::raycast(Vec3 origin, Vec3 direction, float max_distance) {
    const float length = glm::length(direction);
    // The negated comparisons make NaN fail as well. An infinite max_distance passes and is cut to
    // 100000 below.
    if (!is_finite(origin) || !is_finite(direction) || !(length > 0) || !(max_distance >= 0)) {
        Log::error("physics: a ray from " + to_text(origin) + " along " + to_text(direction) + " over " +
                   to_text(max_distance) + " is not a ray; no hit");
        return {};
    }
    if (max_distance == 0) return {};
    // An endless ray reaches past any track.
    constexpr float longest = 1.0e5f;
    // No probing here: moves since the last step are not looked for until the next sync().
    registry_->sync_structure(gravity_);
    // A direction of (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8), so its length does not
    // scale the distance.
    return rays_->cast(origin, direction / length, std::min(max_distance, longest));
}

float PhysicsSystem::reach(const RigidBody& b) {
    // Pending shapes and rebuilds are done first, so the answer covers colliders added or changed
    // since the last step.
    registry_->sync_structure(gravity_);
    return b.binding_ ? b.binding_->reach() : std::numeric_limits<float>::infinity();
}

void PhysicsSystem::add(RigidBody& b) { registry_->add(b); }

void PhysicsSystem::remove(RigidBody& b) {
    if (b.binding_) registry_->remove(*b.binding_);
}

void PhysicsSystem::add(Collider& c) { registry_->add(c); }

void PhysicsSystem::remove(Collider& c) {
    if (!c.binding_) return;
    // Comes before the registry's remove, which destroys the binding passed here.
    contacts_->forget(*c.binding_);
    registry_->remove(*c.binding_);
}

void PhysicsSystem::changed(RigidBody& b, bool rebuild) {
    if (b.binding_) registry_->body_changed(*b.binding_, rebuild);
}

void PhysicsSystem::changed(Collider& c) {
    if (c.binding_) registry_->collider_changed(*c.binding_);
}

PhysicsSystem* find_physics(Engine& engine, const char* who) {
    PhysicsSystem* p = engine.system<PhysicsSystem>();
    if (!p) Log::error(std::string("physics: ") + who + " needs a PhysicsSystem in the engine; it does nothing");
    return p;
}

namespace physics {
RayHit raycast(Vec3 origin, Vec3 direction, float max_distance) {
    if (!Engine::exists()) {
        Log::error("physics: ray cast with no engine running; no hit");
        return {};
    }
    PhysicsSystem* p = find_physics(Engine::current(), "a ray cast");
    // When p is null, find_physics has already logged why.
    return p ? p->raycast(origin, direction, max_distance) : RayHit{};
}
}  // namespace physics

}  // namespace sl
