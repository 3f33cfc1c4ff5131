/*
 * Scatters copies of a template at random offsets that start at this object's position, so the
 * object marks a corner, not the middle.
 */
#include "scenery/decor_test.hpp"

#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "scenery/scenery_random.hpp"

namespace sl {

void decor_test::start() {
    const Vec3 at = transform().position();
    const Quat turn = transform().rotation();
    for (i = 0; i < decor_count; ++i) {
        // Separate declarations fix the order of the draws; as call arguments their order would be
        // unspecified.
        const float x = scenery_random::value() * spread, y = scenery_random::value() * spread;
        const Vec3 offset(x, y, scenery_random::value() * spread);
        scene().instantiate(decor, at + offset, turn);
    }
}

}  // namespace sl
