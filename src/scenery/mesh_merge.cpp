/*
 * Joins the meshes of many renderers into one in the owner's frame. One helper does the joining,
 * and the pick decides which mesh of each part goes in and which parts are left out. The shadow
 * and far versions are made only when the parts call for them.
 */
#include "scenery/mesh_merge.hpp"

#include <algorithm>
#include <memory>

#include "platform/core/object.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace sl {

namespace {
enum class Pick { mesh, far, casters };

MeshPtr merged(const Object& owner, const std::vector<MeshRenderer*>& parts, Pick pick, const char* suffix) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = owner.name() + suffix;
    // Takes world space to the owner's frame: with an unturned, unscaled owner at x = 100, a part
    // at x = 130 lands at x = 30.
    const Mat4 to_owner = glm::inverse(owner.transform.world_matrix());
    for (const MeshRenderer* r : parts) {
        if (pick == Pick::casters && !r->cast_shadows) continue;
        // A part without a far model falls back to its full mesh, so it does not vanish from the
        // far version.
        const MeshPtr& part = pick == Pick::far && r->far_mesh ? r->far_mesh : r->mesh;
        if (part) mesh->append(*part, to_owner * r->object().transform.world_matrix());
    }
    return mesh;
}
}  // namespace

MeshPtr merge_meshes(const Object& owner, const std::vector<MeshRenderer*>& parts) {
    return merged(owner, parts, Pick::mesh, "_merged");
}

void merge_shadow_meshes(MeshRenderer& own, const std::vector<MeshRenderer*>& parts) {
    own.shadow_mesh = nullptr;
    const auto casts = [](const MeshRenderer* r) { return r->mesh && r->cast_shadows; };
    const auto n = std::count_if(parts.begin(), parts.end(), casts);
    const auto with_mesh = std::count_if(parts.begin(), parts.end(), [](const MeshRenderer* r) { return bool(r->mesh); });
    // With 2 casters among 3 meshes a shadow mesh is made; with 3 of 3 or none it stays null, as
    // cast_shadows alone can say that.
    if (n > 0 && n < with_mesh) own.shadow_mesh = merged(own.object(), parts, Pick::casters, "_shadow");
}

void merge_far_meshes(MeshRenderer& own, const std::vector<MeshRenderer*>& parts) {
    own.far_mesh = nullptr;
    own.far_from = 0;
    bool any = false;
    for (const MeshRenderer* r : parts)
        if (r->far_mesh) {
            any = true;
            // The largest distance wins: parts at 200 and 350 give 350. Parts without a far model
            // have no say.
            own.far_from = std::max(own.far_from, r->far_from);
        }
    if (any) own.far_mesh = merged(own.object(), parts, Pick::far, "_far");
}

}  // namespace sl
