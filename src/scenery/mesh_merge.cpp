#include "scenery/mesh_merge.hpp"

#include <algorithm>
#include <memory>

#include "platform/core/object.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace sl {

namespace {
MeshPtr merged(const Object& owner, const std::vector<MeshRenderer*>& parts, bool far, const char* suffix) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = owner.name() + suffix;
    const Mat4 to_owner = glm::inverse(owner.transform.world_matrix());
    for (const MeshRenderer* r : parts) {
        const MeshPtr& part = far && r->far_mesh ? r->far_mesh : r->mesh;
        if (part) mesh->append(*part, to_owner * r->object().transform.world_matrix());
    }
    return mesh;
}
}  // namespace

MeshPtr merge_meshes(const Object& owner, const std::vector<MeshRenderer*>& parts) {
    return merged(owner, parts, false, "_merged");
}

void merge_far_meshes(MeshRenderer& own, const std::vector<MeshRenderer*>& parts) {
    own.far_mesh = nullptr;
    own.far_from = 0;
    bool any = false;
    for (const MeshRenderer* r : parts)
        if (r->far_mesh) {
            any = true;
            own.far_from = std::max(own.far_from, r->far_from);
        }
    if (any) own.far_mesh = merged(own.object(), parts, true, "_far");
}

}  // namespace sl
