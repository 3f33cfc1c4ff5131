#pragma once
#include <vector>

#include "platform/core/math.hpp"

namespace sl {

class Collider;
class Object;
class RigidBody;

// One point of a touching pair, as seen by the side that receives it.
struct ContactPoint {
    Vec3 point{0};         // world position, between the two surfaces
    Vec3 normal{0, 1, 0};  // world direction from the other collider towards this side
    float separation = 0;  // negative while the two overlap
};

// What one side of a touching pair learns about the other after a physics step.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Object* object = nullptr;        // the other collider's own object
    Object* body_object = nullptr;   // the object of the other's rigid body (the car when a car
                                     // part was touched); the collider's object when static
    RigidBody* rigidbody = nullptr;  // nullptr when the other side is static
    std::vector<ContactPoint> contacts;
    Vec3 relative_velocity{0};  // the other body's velocity minus this side's, units per second
};

}  // namespace sl
