#include "race/touch_memory.hpp"

#include "platform/core/object.hpp"
#include "platform/physics/collision.hpp"

namespace sl {

void touch_memory::on_collision_stay(const Collision& c) {
    const Object* other = c.body_object;
    if (!other || other == &object()) return;
    // A wreck is what is left of a car: landing on one knocks as hard.
    const bool car = other->tag() == "tag_enemy" || other->name() == "player_car" ||
                     other->name() == "enemy_car_end" || other->name() == "player_car_end";
    if (car || (c.object && c.object->name() == "barrel")) touched_ = true;
}

bool touch_memory::take() {
    const bool was = touched_;
    touched_ = false;
    return was;
}

}  // namespace sl
