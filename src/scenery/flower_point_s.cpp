/*
 * Swaps the spot for one plant in a single start: draw, instantiate, stretch, then remove the
 * marker and the spot itself. A failed choice still removes both.
 */
#include "scenery/flower_point_s.hpp"

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "scenery/scenery_random.hpp"

namespace sl {

void flower_point_s::start() {
    Scene& s = scene();
    const Vec3 at = transform().position();
    rand = scenery_random::value();
    Object* made = nullptr;
    // A draw of 0.96 gives a cactus, in a fixed rotation; exactly 0.95 still gives a flower,
    // turned as the spot is.
    if (rand > cactus_above) {
        made = s.instantiate(cactus, at, rot::euler(270, 0, 0));
    } else if (!all_flowers.empty()) {
        const Template& pick = all_flowers[static_cast<std::size_t>(scenery_random::pick(static_cast<int>(all_flowers.size())))];
        made = s.instantiate(pick, at, transform().rotation());
    } else {
        Log::error("flower_point: \"" + object().name() + "\" has no flowers to choose from");
    }
    my_obj = ObjRef(made);
    if (Object* marker = help_quad.get()) s.destroy(*marker);
    if (made) {
        Vec3 scale = made->transform.local_scale();
        scale.x *= 0.7f;
        // The width ends between 0.7 and about 1.61 times the template's: a draw of 0.5 gives 0.7
        // * 1.65 = 1.155.
        scale.x *= 1.0f + 1.3f * scenery_random::value();
        made->transform.set_local_scale(scale);
    }
    s.destroy(object());
}

}  // namespace sl
