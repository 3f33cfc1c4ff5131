/*
 * Bakes the object and its descendants into one mesh with far and shadow versions, then destroys
 * the children. All that is needed from the parts is read before that: their poses, the material
 * and the meshes.
 */
#include "scenery/mesh_combiner_s.hpp"

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "scenery/mesh_merge.hpp"

namespace sl {

void mesh_combiner_s::start() {
    Object& me = object();
    MeshRenderer* own = me.get<MeshRenderer>();
    const std::vector<MeshRenderer*> parts = me.get_in_children<MeshRenderer>();
    // Two renderers at least also make parts[1] below valid.
    if (!own || parts.size() < 2) {
        Log::error("mesh_combiner: \"" + me.name() + "\" needs a renderer of its own and at least one below it, has " +
                   std::to_string(parts.size()) + " renderer(s); nothing combined");
        return;
    }
    all_transform.clear();
    for (const MeshRenderer* r : parts) all_transform.push_back(r->object().transform.world_matrix());
    curr_mat = parts[1]->material;
    MeshPtr merged = merge_meshes(me, parts);
    merge_far_meshes(*own, parts);
    // Reads the own renderer's old cast_shadows, so it runs before that flag is overwritten at the
    // end.
    merge_shadow_meshes(*own, parts);
    own->mesh = std::move(merged);
    me.set_active(true);
    own->material = curr_mat;
    for (Object* child : me.children()) scene().destroy(*child);
    own->cast_shadows = cast_shadows;
    own->receive_shadows = receive_shadows;
}

}  // namespace sl
