/*
 * Clears both shadow flags once at start, so a renderer added below the object later keeps its own
 * settings.
 */
#include "scenery/no_shadow_s.hpp"

#include "platform/core/object.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace sl {

void no_shadow_s::start() {
    all_obj = object().get_in_children<MeshRenderer>();
    for (i = 0; i < static_cast<int>(all_obj.size()); ++i) {
        all_obj[i]->cast_shadows = false;
        all_obj[i]->receive_shadows = false;
    }
}

}  // namespace sl
