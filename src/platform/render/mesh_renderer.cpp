/*
 * Keeps each renderer listed in the registry from its first attach until its destruction, and
 * remembers the mesh's local bounds between calls.
 */
#include "platform/render/mesh_renderer.hpp"

#include "platform/render/render_registry.hpp"

namespace sl {

MeshRenderer::~MeshRenderer() {
    if (registered_) Registry<MeshRenderer>::remove(this);
}

void MeshRenderer::on_attach() {
    if (!registered_) Registry<MeshRenderer>::add(this);
    registered_ = true;
}

void MeshRenderer::local_bounds(Vec3& mn, Vec3& mx) const {
    // A new mesh pointer or vertex count refreshes the bounds; moving vertices without changing
    // their number does not.
    if (bounds_of_ != mesh.get() || (mesh && bounds_vertices_ != mesh->vertices.size())) {
        bounds_of_ = mesh.get();
        bounds_vertices_ = mesh ? mesh->vertices.size() : 0;
        if (mesh)
            mesh->bounds(bounds_min_, bounds_max_);
        else
            bounds_min_ = bounds_max_ = Vec3(0);
    }
    mn = bounds_min_;
    mx = bounds_max_;
}

}  // namespace sl
