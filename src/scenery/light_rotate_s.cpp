/*
 * Adds the same angle each step: 72 steps make a full circle.
 */
#include "scenery/light_rotate_s.hpp"

#include "platform/core/object.hpp"

namespace sl {

void light_rotate_s::fixed_update() { transform().rotate(Vec3(0, 0, turn)); }

}  // namespace sl
