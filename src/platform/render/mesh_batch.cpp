/*
 * Merges the meshes of the shown parts into one, held by the batch object's own MeshRenderer.
 * refresh() first lets look() record each part's visibility and pose, and calls rebuild() only
 * when something differed.
 */
#include "platform/render/mesh_batch.hpp"

#include <memory>

#include "platform/core/object.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace sl {

void MeshBatch::add(MeshRenderer& part) {
    part.enabled = false;
    parts_.push_back(Part{part.object().ref(), &part});
    built_ = false;
}

bool MeshBatch::look() {
    bool changed = !built_;
    for (Part& p : parts_) {
        Object* o = p.object.get();
        // The handle is resolved before p.renderer is followed, as that raw pointer does not
        // outlive its object.
        const bool shown = o && o->active() && p.renderer->mesh;
        if (shown != p.shown) {
            p.shown = shown;
            changed = true;
        }
        // An unchanged version saves computing the world matrix; before a rebuild forced by add(),
        // versions are ignored so that new parts get their pose read.
        if (!shown || (built_ && o->transform.version() == p.version)) continue;
        p.version = o->transform.version();
        const Mat4 pose = o->transform.world_matrix();
        if (pose != p.pose) {
            p.pose = pose;
            changed = true;
        }
    }
    return changed;
}

void MeshBatch::rebuild() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = object().name();
    // Takes vertices from part space to world space and on into the batch's own frame.
    const Mat4 to_batch = glm::inverse(transform().world_matrix());
    for (const Part& p : parts_)
        if (p.shown) mesh->append(*p.renderer->mesh, to_batch * p.pose);
    if (MeshRenderer* own = object().get<MeshRenderer>()) own->mesh = std::move(mesh);
    built_ = true;
}

void MeshBatch::refresh() {
    if (look()) rebuild();
}

}  // namespace sl
