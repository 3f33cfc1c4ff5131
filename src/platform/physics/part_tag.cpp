/*
 * Links Bullet collision objects to this program's bindings through their user index and user
 * pointer. The index says which type the pointer has, and body_of and collider_of cast on it
 * alone, so the tag functions write both together. may_meet builds on body_of to keep the parts of
 * one body apart.
 */
#include "platform/physics/part_tag.hpp"

#include "platform/physics/body_binding.hpp"
#include "platform/physics/bullet.hpp"
#include "platform/physics/collider_binding.hpp"

namespace sl {
namespace {
// Bullet starts the user index at -1, so an object nobody tagged matches neither kind.
constexpr int kind_body = 1;
constexpr int kind_collider = 2;
}  // namespace

void tag_as_body(btCollisionObject& o, BodyBinding& body) {
    o.setUserIndex(kind_body);
    o.setUserPointer(&body);
}

void tag_as_collider(btCollisionObject& o, ColliderBinding& collider) {
    o.setUserIndex(kind_collider);
    o.setUserPointer(&collider);
}

bool tagged_as_body(const btCollisionObject& o) { return o.getUserIndex() == kind_body; }

BodyBinding* body_of(const btCollisionObject& o) {
    if (o.getUserIndex() == kind_body) return static_cast<BodyBinding*>(o.getUserPointer());
    if (o.getUserIndex() == kind_collider) return static_cast<ColliderBinding*>(o.getUserPointer())->owner;
    return nullptr;
}

ColliderBinding* collider_of(const btCollisionObject& o, int child) {
    if (o.getUserIndex() == kind_collider) return static_cast<ColliderBinding*>(o.getUserPointer());
    if (o.getUserIndex() != kind_body) return nullptr;
    const auto& children = static_cast<BodyBinding*>(o.getUserPointer())->children();
    // Checked while still signed: -1 cast to size_t would be a huge index.
    if (child < 0 || child >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<std::size_t>(child)];
}

bool may_meet(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    if ((a.m_collisionFilterGroup & b.m_collisionFilterMask) == 0) return false;
    if ((b.m_collisionFilterGroup & a.m_collisionFilterMask) == 0) return false;
    const BodyBinding* body_a = body_of(*static_cast<const btCollisionObject*>(a.m_clientObject));
    // Two static parts both have a null body; without the null test they would count as one body.
    return body_a == nullptr || body_a != body_of(*static_cast<const btCollisionObject*>(b.m_clientObject));
}

}  // namespace sl
