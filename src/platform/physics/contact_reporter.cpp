/*
 * Reports touching pairs to the behaviours on both sides in two steps. collect reads the
 * dispatcher's manifolds into pairs_ and points_, where a solid pair refers to a run of points,
 * then sorts the pairs and drops duplicates. dispatch walks that list and delivers to one side,
 * then the other. A callback may switch an object off, so both sides are tested before each
 * delivery, and forget blanks the pairs of a given collider.
 */
#include "platform/physics/contact_reporter.hpp"

#include <algorithm>

#include "platform/core/behaviour.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/body_binding.hpp"
#include "platform/physics/bullet.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collider_binding.hpp"
#include "platform/physics/part_tag.hpp"
#include "platform/physics/rigid_body.hpp"

namespace sl {
namespace {

bool live(const ColliderBinding* c) { return c && c->collider.object().active(); }

Vec3 velocity_of(const ColliderBinding& c) { return c.owner ? c.owner->body.velocity() : Vec3(0); }

// Calls `f` on the running behaviours of the side's body object, then on
// those of the collider's own object when that is another one.
template <class F>
void each_receiver(ColliderBinding& side, F&& f) {
    Object& own = side.collider.object();
    Object* body_object = side.owner ? &side.owner->body.object() : nullptr;
    auto call = [&f](const std::vector<Behaviour*>& list) {
        // Indexed, with the size read on each pass, so a callback that makes the list grow leaves
        // no stale iterator.
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]->started() && list[i]->object().active()) f(*list[i]);
    };
    if (body_object) call(side.owner->behaviours.of(*body_object));
    // Without the test, a collider on the body's own object would have its behaviours called
    // twice.
    if (&own != body_object) call(side.behaviours.of(own));
}

}  // namespace

void ContactReporter::collect(btCollisionDispatcher& dispatcher) {
    pairs_.clear();
    points_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        // The first point's indices choose the collider on each side for the whole manifold.
        const btManifoldPoint& first = m->getContactPoint(0);
        ColliderBinding* a = collider_of(*m->getBody0(), first.m_index0);
        ColliderBinding* b = collider_of(*m->getBody1(), first.m_index1);
        if (!a || !b) continue;
        const bool trigger = a->is_trigger() || b->is_trigger();
        Pair p{0, a, b, trigger, static_cast<std::uint32_t>(points_.size()), 0};
        if (trigger) {
            bool overlap = false;
            // Bullet also keeps points where a small gap is left between the surfaces; a trigger
            // needs one at distance 0 or less.
            for (int j = 0; j < n && !overlap; ++j) overlap = m->getContactPoint(j).getDistance() <= 0;
            if (!overlap) continue;
        } else {
            for (int j = 0; j < n; ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                // Halfway between the two surface points, with the normal from B towards A, which
                // is the direction side a receives.
                points_.push_back({to_vec3((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f),
                                   to_vec3(pt.m_normalWorldOnB), pt.getDistance()});
            }
            p.count = static_cast<std::uint32_t>(n);
        }
        const std::uint32_t lo = std::min(a->id, b->id);
        const std::uint32_t hi = std::max(a->id, b->id);
        // Ids 7 and 3 give 3 in the upper half and 7 in the lower, whichever side is a, so both
        // orders share one key.
        p.key = (static_cast<std::uint64_t>(lo) << 32) | hi;
        pairs_.push_back(p);
    }
    // One report per pair, in the same order every run.
    std::sort(pairs_.begin(), pairs_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    // unique compares neighbours only, so it relies on the sort. The points of a dropped pair stay
    // in points_ unread.
    pairs_.erase(std::unique(pairs_.begin(), pairs_.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                 pairs_.end());
}

void ContactReporter::dispatch() {
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        const Pair& p = pairs_[i];
        if (!live(p.a) || !live(p.b)) continue;
        if (p.trigger) {
            deliver_trigger(*p.a, *p.b);
            // p refers into pairs_, so a forget during the first delivery shows here as null.
            if (live(p.a) && live(p.b)) deliver_trigger(*p.b, *p.a);
        } else {
            deliver_collision(p, true);
            if (live(p.a) && live(p.b)) deliver_collision(p, false);
        }
    }
}

void ContactReporter::deliver_collision(const Pair& p, bool a_side) {
    ColliderBinding& self = a_side ? *p.a : *p.b;
    ColliderBinding& other = a_side ? *p.b : *p.a;
    // The same Collision is filled for both sides and for later pairs, so its contents last only
    // until the next delivery.
    Collision& c = collision_;
    c.collider = &other.collider;
    c.object = &other.collider.object();
    c.rigidbody = other.owner ? &other.owner->body : nullptr;
    c.body_object = c.rigidbody ? &c.rigidbody->object() : c.object;
    c.relative_velocity = velocity_of(other) - velocity_of(self);
    c.contacts.assign(points_.begin() + p.first, points_.begin() + p.first + p.count);
    // The stored normals point towards a, so b's side gets them reversed.
    if (!a_side)
        for (ContactPoint& cp : c.contacts) cp.normal = -cp.normal;
    each_receiver(self, [&c](Behaviour& b) { b.on_collision_stay(c); });
}

void ContactReporter::deliver_trigger(ColliderBinding& self, ColliderBinding& other) {
    Collider& seen = other.collider;
    each_receiver(self, [&seen](Behaviour& b) { b.on_trigger_stay(seen); });
}

void ContactReporter::forget(const ColliderBinding& c) {
    // Blanked, not erased, so that the index and the reference held by a running dispatch stay
    // valid.
    for (Pair& p : pairs_)
        if (p.a == &c || p.b == &c) p.a = p.b = nullptr;
}

}  // namespace sl
