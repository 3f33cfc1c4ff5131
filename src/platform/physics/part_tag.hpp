#pragma once

class btCollisionObject;
struct btBroadphaseProxy;

namespace sl {

class BodyBinding;
class ColliderBinding;

// Each Bullet collision object says what it stands for: a rigid body (its
// compound of child colliders) or one standalone collider.
void tag_as_body(btCollisionObject& o, BodyBinding& body);
void tag_as_collider(btCollisionObject& o, ColliderBinding& collider);

// Whether the Bullet object is a body's (its shape: the body's compound).
bool tagged_as_body(const btCollisionObject& o);
// The body a Bullet object belongs to; nullptr for static parts.
BodyBinding* body_of(const btCollisionObject& o);
// The collider behind a Bullet object; `child` picks a body's compound child.
ColliderBinding* collider_of(const btCollisionObject& o, int child);
// Group and mask agree both ways, and the two are not parts of one body.
bool may_meet(const btBroadphaseProxy& a, const btBroadphaseProxy& b);

}  // namespace sl
