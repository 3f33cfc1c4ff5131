#include "race/touch_memory.hpp"

#include "platform/core/object.hpp"
#include "platform/physics/collision.hpp"

namespace sl {

void touch_memory::on_collision_stay(const Collision& c) {
    const Object* other = c.body_object;
    if (!other || other == &object()) return;
    if (other->tag() == "tag_enemy" || other->name() == "player_car" || (c.object && c.object->name() == "barrel"))
        touched_ = true;
}

bool touch_memory::take() {
    const bool was = touched_;
    touched_ = false;
    return was;
}

}  // namespace sl
