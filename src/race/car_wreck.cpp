/*
 * Keeps the mesh of the body variant the car left, destroys the others, and counts fixed steps
 * until the whole wreck is removed.
 */
#include "race/car_wreck.hpp"

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"

namespace sl {

void car_wreck::start() {
    const int count = static_cast<int>(meshes.size());
    if (car_mesh_number < 0 || car_mesh_number >= count)
        Log::error("wreck \"" + object().name() + "\": body variant " + std::to_string(car_mesh_number) +
                   " is not one of its " + std::to_string(count) + "; it shows none");
    // Empty slots are skipped. A number outside the list matches no slot, so every mesh goes.
    for (i = 0; i < count; ++i)
        if (i != car_mesh_number && meshes[static_cast<std::size_t>(i)])
            scene().destroy(*meshes[static_cast<std::size_t>(i)]);
}

void car_wreck::missing(const Template& t) {
    report_missing(t.empty() ? std::string("wreck template: a destroyed car leaves none")
                             : "wreck script on template \"" + t.name() + "\": a destroyed car leaves none");
}

void car_wreck::fixed_update() {
    // Counting comes before the test: a lifetime of 3 ends in the third step.
    if (++step == lifetime_) scene().destroy(object());
}

}  // namespace sl
