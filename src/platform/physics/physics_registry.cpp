/*
 * Owns the bindings behind bodies and colliders and brings them in line with the scene through
 * flags. Adds, removals, changes and probes mostly just mark work; sync_structure then does it in
 * the order shape, resolve, rebuild, place, where earlier passes set flags for later ones. It
 * returns at once unless dirty_ is set, so whoever marks work for it must set dirty_ as well. sync
 * probes the scene first, while sync_structure alone acts on marks already made.
 */
#include "platform/physics/physics_registry.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/body_binding.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collider_binding.hpp"
#include "platform/physics/rigid_body.hpp"

namespace sl {
namespace {

template <class T>
void erase_binding(std::vector<std::unique_ptr<T>>& list, const T& b) {
    std::erase_if(list, [&b](const std::unique_ptr<T>& p) { return p.get() == &b; });
}

}  // namespace

PhysicsRegistry::PhysicsRegistry(PhysicsWorld& world) : world_(world) {}

// A RigidBody without a binding is passed over, so colliders below it can go to a body further up.
BodyBinding* PhysicsRegistry::nearest_body(Object& o) {
    for (Object* at = &o; at; at = at->parent())
        if (auto* rb = at->get<RigidBody>(); rb && rb->binding_) return rb->binding_;
    return nullptr;
}

PhysicsRegistry::~PhysicsRegistry() {
    release_components();
    // Colliders go while the bodies their owner pointers name still exist.
    colliders_.clear();
    bodies_.clear();
}

void PhysicsRegistry::release_components() {
    for (auto& c : colliders_) {
        if (!c) continue;
        c->collider.system_ = nullptr;
        c->collider.binding_ = nullptr;
    }
    for (auto& b : bodies_) {
        b->body.system_ = nullptr;
        b->body.binding_ = nullptr;
    }
}

BodyBinding& PhysicsRegistry::add(RigidBody& rb) {
    bodies_.push_back(std::make_unique<BodyBinding>(rb, next_id_++, world_));
    BodyBinding& b = *bodies_.back();
    rb.binding_ = &b;
    // Colliders already on this object or below it may belong here now.
    for (Collider* c : rb.object().get_in_children<Collider>())
        if (c->binding_) c->binding_->needs_resolve = true;
    dirty_ = true;
    return b;
}

void PhysicsRegistry::remove(BodyBinding& b) {
    b.detach();
    // The members outlive the body, so their owner pointers are cleared before erase_binding
    // destroys it. The next resolve gives them to a body further up or leaves them standalone.
    for (ColliderBinding* c : b.members) {
        c->remove_standalone();
        c->owner = nullptr;
        c->role = ColliderRole::none;
        c->needs_resolve = true;
    }
    b.body.binding_ = nullptr;
    erase_binding(bodies_, b);
    dirty_ = true;
}

ColliderBinding& PhysicsRegistry::add(Collider& collider) {
    colliders_.push_back(std::make_unique<ColliderBinding>(collider, next_id_++, world_));
    ColliderBinding& c = *colliders_.back();
    c.slot = colliders_.size() - 1;
    collider.binding_ = &c;
    dirty_ = true;
    regroup_ = true;
    return c;
}

void PhysicsRegistry::remove(ColliderBinding& c) {
    if (c.owner) {
        c.owner->detach();  // its compound may hold this shape
        std::erase(c.owner->members, &c);
    }
    c.collider.binding_ = nullptr;
    // Left empty until the next sync closes the gaps: a scene taking its
    // colliders down one by one costs no search and no shift each.
    colliders_[c.slot].reset();
    // c no longer exists here. regroup_ keeps probe_colliders from asking the trees, built over
    // the old list, until they are rebuilt.
    gaps_ = true;
    dirty_ = true;
    regroup_ = true;
}

void PhysicsRegistry::close_gaps() {
    if (!gaps_) return;
    gaps_ = false;
    std::erase(colliders_, nullptr);
    // With slots 0, 1, 2 and 1 removed, the last collider moves to index 1 and its slot must
    // follow, or remove() would reset the wrong entry.
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->slot = i;
}

void PhysicsRegistry::body_changed(BodyBinding& b, bool rebuild) {
    if (rebuild) {
        b.needs_rebuild = true;
        dirty_ = true;
    }
    b.settings_dirty = true;
}

void PhysicsRegistry::collider_changed(ColliderBinding& c) {
    c.needs_shape = true;
    dirty_ = true;
}

void PhysicsRegistry::gravity_changed() {
    for (auto& b : bodies_) b->settings_dirty = true;
}

void PhysicsRegistry::sync(Vec3 gravity) {
    // The probes dereference each entry, so the empty places go first.
    close_gaps();
    probe_bodies();
    probe_colliders();
    sync_structure(gravity);
}

void PhysicsRegistry::probe_bodies() {
    for (auto& b : bodies_) {
        const ObjectProbe p = probe_object(b->body.object());
        if (p == b->seen) continue;
        if (p.active != b->seen.active) {
            b->needs_rebuild = true;
            dirty_ = true;
        }
        // The probe has no stop, so moving a parent of the body counts as a teleport too.
        if (p.stamp != b->seen.stamp) b->teleported = true;
        b->seen = p;
    }
}

void PhysicsRegistry::probe_colliders() {
    moved_.clear();
    // look() is asked only while the trees match colliders_. If it returns false, every collider
    // is probed and the trees are built anew.
    if (!regroup_ && trees_.look(moved_)) {
        for (ColliderBinding* c : moved_) probe(*c);
        return;
    }
    regroup_ = false;
    for (auto& c : colliders_) probe(*c);
    trees_.build(colliders_);
}

void PhysicsRegistry::probe(ColliderBinding& c) {
    // Stopping at the owner leaves the body's own moves out: only a move below the body makes its
    // collider resolve again.
    const Object* stop = c.owner ? &c.owner->body.object() : nullptr;
    const ObjectProbe p = probe_object(c.collider.object(), stop);
    if (p == c.seen) return;
    dirty_ = true;
    if (p.stamp != c.seen.stamp) c.needs_resolve = true;  // moved, maybe under another body
    if (p.active != c.seen.active) {
        if (c.owner) c.owner->needs_rebuild = true;
        else c.needs_place = true;
    }
    c.seen = p;
}

void PhysicsRegistry::sync_structure(Vec3 gravity) {
    if (!dirty_) return;
    dirty_ = false;
    // Ray casts come here without sync(), so there may still be gaps.
    close_gaps();
    for (auto& c : colliders_) {
        if (!c->needs_shape) continue;
        c->needs_shape = false;
        if (c->owner) c->owner->detach();  // its compound may hold the old shape
        c->build_shape();
        // resolve() asks static_only() again and marks a collider without an owner for placing.
        c->needs_resolve = true;
    }
    for (auto& c : colliders_)
        if (c->needs_resolve) resolve(*c);
    // Runs after all resolves, so a body that gained or lost several colliders is rebuilt once.
    for (auto& b : bodies_) {
        if (!b->needs_rebuild) continue;
        // Otherwise the next probe_bodies could compare with a state older than this rebuild and
        // ask for another.
        b->seen = probe_object(b->body.object());
        b->rebuild(gravity);
    }
    for (auto& c : colliders_)
        if (c->needs_place) place(*c);
}

void PhysicsRegistry::resolve(ColliderBinding& c) {
    c.needs_resolve = false;
    Collider& collider = c.collider;
    BodyBinding* owner = nearest_body(collider.object());
    if (owner && collider.static_only()) {
        // Once placed as static, the mesh has a role and no owner, so later resolves do not log
        // again.
        if (c.owner != nullptr || c.role == ColliderRole::none)
            Log::error("physics: the mesh collider on \"" + collider.object().name() +
                       "\" is static; the rigid body of \"" + owner->body.object().name() + "\" does not carry it");
        owner = nullptr;
    }
    if (owner != c.owner) {
        if (c.owner) {
            std::erase(c.owner->members, &c);
            c.owner->needs_rebuild = true;
        }
        if (owner) {
            // Members stay sorted by id, which is creation order: id 5 goes between 2 and 7
            // whatever order the colliders resolve in.
            auto at = std::lower_bound(owner->members.begin(), owner->members.end(), &c,
                                       [](const ColliderBinding* a, const ColliderBinding* b) { return a->id < b->id; });
            owner->members.insert(at, &c);
            owner->needs_rebuild = true;
        }
        c.owner = owner;
    } else if (owner && !owner->needs_rebuild) {
        owner->move_child(c);  // same body, new place on it
    }
    // The stamp depends on where the probe stops, so it is taken again for the current owner;
    // probe() would otherwise compare stamps of different chains.
    c.seen = probe_object(collider.object(), owner ? &owner->body.object() : nullptr);
    if (!owner) c.needs_place = true;
}

void PhysicsRegistry::place(ColliderBinding& c) {
    c.needs_place = false;
    if (c.owner) return;  // its body places it
    if (!c.usable()) {
        c.remove_standalone();
        c.role = ColliderRole::none;
        return;
    }
    c.role = c.collider.is_trigger() ? ColliderRole::static_trigger : ColliderRole::static_solid;
    c.place_standalone(c.role, c.world_pose(), c.seen.active);
}

}  // namespace sl
