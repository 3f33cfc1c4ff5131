#pragma once
#include "platform/core/object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"

namespace sl::testing_race {

// A contact with the collider on `o`, as the physics reports it to a car.
inline Collision touching(Object& o) {
    Collision c;
    c.collider = o.get<Collider>();
    c.object = &o;
    c.body_object = &o;
    c.contacts.push_back(ContactPoint{o.transform.position()});
    return c;
}

}  // namespace sl::testing_race
