#pragma once
#include "platform/core/math.hpp"

namespace sl {

class Collider;
class Object;
class RigidBody;

// The closest hit of a ray cast; empty (false) when nothing was hit.
struct RayHit {
    Collider* collider = nullptr;
    Object* object = nullptr;        // the hit collider's own object
    RigidBody* rigidbody = nullptr;  // nullptr for a static collider
    Object* body_object = nullptr;   // the rigid body's object; `object` when static
    Vec3 point{0};
    Vec3 normal{0, 1, 0};
    float distance = 0;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace sl
