/*
 * Merges the meshes under the object onto its own renderer and switches the descendants off rather
 * than destroying them. Without a renderer of its own it logs an error and leaves everything as it
 * was.
 */
#include "scenery/ExampleClass.hpp"

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "scenery/mesh_merge.hpp"

namespace sl {

void ExampleClass::start() {
    Object& me = object();
    MeshRenderer* own = me.get<MeshRenderer>();
    if (!own) {
        Log::error("ExampleClass: \"" + me.name() + "\" has no renderer of its own to draw the merged mesh");
        return;
    }
    const std::vector<MeshRenderer*> parts = me.get_in_children<MeshRenderer>();
    // The own renderer can be among the parts, so its old mesh is merged before being replaced
    // below.
    MeshPtr merged = merge_meshes(me, parts);
    for (MeshRenderer* r : parts)
        if (&r->object() != &me) r->object().set_active(false);
    own->mesh = std::move(merged);
    me.set_active(true);
}

}  // namespace sl
