/*
 * Helpers that work on state their callers own: a lagging rotation object, a fixed-size trigger
 * list with its count, and a car's transform and body.
 */
#include "race/car_course.hpp"

#include "platform/core/transform.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"

namespace sl {

void ease_rotation_object(Transform& rot_obj, const Transform& car, float factor) {
    rot_obj.set_position(car.position());
    const Quat blended = rot::slerp(rot_obj.rotation(), car.rotation(), factor);
    // Pitch and roll of the blend are dropped, so the object stays level on slopes.
    rot_obj.set_rotation(rot::yaw(rot::yaw_of(blended)));
}

bool remember_trigger(trigger_list& list, int& count, Collider& c) {
    for (const Ref<Collider>& t : list)
        if (t.get() == &c) return true;
    // Entries fill from the front. Once all ten are taken a new trigger is dropped, and false is
    // still returned.
    if (count < static_cast<int>(list.size())) list[static_cast<std::size_t>(count++)] = &c;
    return false;
}

bool holds_trigger(const trigger_list& list, const Ref<Collider>& c) {
    const Collider* wanted = c.get();
    for (const Ref<Collider>& t : list)
        if (t.get() == wanted) return true;
    return false;
}

void forget_triggers(trigger_list& list, int& count) {
    // Only the first count entries were ever filled.
    for (int k = 0; k < count; ++k) list[static_cast<std::size_t>(k)] = {};
    count = 0;
}

void put_back(Transform& car, RigidBody* body, Vec3 position) {
    car.set_position(position);
    // Without a body only the position changes.
    if (body) body->stop();
}

}  // namespace sl
