/*
 * Gives a tree a random uniform size and turn. An x scale of 1 and a draw of 0.5 give 0.6 + 1.5 =
 * 2.1; the placed y and z scales are discarded.
 */
#include "scenery/tree_s.hpp"

#include "platform/core/object.hpp"
#include "scenery/scenery_random.hpp"

namespace sl {

void tree_s::start() {
    scale = grown(transform().local_scale().x, scenery_random::value());
    transform().set_local_scale(Vec3(scale));
    transform().set_rotation(rot::euler(0, scenery_random::value() * 360.0f, 0));
}

}  // namespace sl
