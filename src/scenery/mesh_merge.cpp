#include "scenery/mesh_merge.hpp"

#include <memory>

#include "platform/core/object.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace sl {

MeshPtr merge_meshes(const Object& owner, const std::vector<MeshRenderer*>& parts) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = owner.name() + "_merged";
    const Mat4 to_owner = glm::inverse(owner.transform.world_matrix());
    for (const MeshRenderer* r : parts)
        if (r->mesh) mesh->append(*r->mesh, to_owner * r->object().transform.world_matrix());
    return mesh;
}

}  // namespace sl
