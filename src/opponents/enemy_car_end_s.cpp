/*
 * Pushes a wreck upward once at its start and, in later steps, adds downward force whenever a ray
 * one unit straight down meets nothing. Both hooks call car_wreck's version first; without a rigid
 * body that is still done, but no force is applied.
 */
#include "opponents/enemy_car_end_s.hpp"

#include "foundation/scene_helpers.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigid_body.hpp"

namespace sl {
namespace {
const Vec3 throw_up(0, 500, 0);
const Vec3 extra_gravity(0, -20, 0);
constexpr float ground_probe = 1;
}  // namespace

void enemy_car_end_s::start() {
    car_wreck::start();
    my_rigidbody = object().get<RigidBody>();
    if (!my_rigidbody) {
        report_missing("rigid body on the opponent's wreck: it lies where it appeared");
        return;
    }
    my_rigidbody->add_force(throw_up);
}

void enemy_car_end_s::fixed_update() {
    car_wreck::fixed_update();
    if (!my_rigidbody) return;
    if (!physics::raycast(transform().position(), Vec3(0, -1, 0), ground_probe)) my_rigidbody->add_force(extra_gravity);
}

}  // namespace sl
