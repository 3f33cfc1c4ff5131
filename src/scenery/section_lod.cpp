/*
 * Rebuilds one merged mesh from parts that each switch between full and far model by their own
 * distance. start copies what it needs of each part, and the shared mesh pointers keep the models
 * alive after the descendants are gone. update then works on those copies alone, and calls rebuild
 * on its first pass with a camera or after a switch.
 */
#include "scenery/section_lod.hpp"

#include <limits>
#include <memory>

#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace sl {

void SectionLod::start() {
    Object& me = object();
    own_ = me.get<MeshRenderer>();
    const Mat4 to_me = glm::inverse(me.transform.world_matrix());
    for (const MeshRenderer* r : me.get_in_children<MeshRenderer>()) {
        // The own renderer receives the result, so it is not a part.
        if (r == own_ || !r->mesh) continue;
        Part p;
        p.mesh = r->mesh;
        // An empty far model counts as none, and such a part stays at full detail.
        p.far = r->far_mesh && !r->far_mesh->indices.empty() ? r->far_mesh : nullptr;
        p.pose = to_me * r->object().transform.world_matrix();
        // The bounds' corners in the object's frame, and the sphere round them.
        Vec3 mn, mx, lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
        r->local_bounds(mn, mx);
        for (int k = 0; k < 8; ++k) {
            // The bits of k choose the corner: k = 5 takes the highest x, the lowest y and the
            // highest z.
            const Vec3 c((k & 1) ? mx.x : mn.x, (k & 2) ? mx.y : mn.y, (k & 4) ? mx.z : mn.z);
            const Vec3 w = Vec3(p.pose * Vec4(c, 1));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
        p.centre = (lo + hi) * 0.5f;
        p.radius = glm::length(hi - lo) * 0.5f;
        p.far_from = r->far_from;
        p.casts = r->cast_shadows;
        parts_.push_back(p);
    }
}

void SectionLod::update() {
    const Camera* camera = own_ ? Camera::main(scene()) : nullptr;
    if (!camera) return;
    // The eye goes into the object's frame, where the parts' centres are kept.
    const Vec3 eye = Vec3(glm::inverse(object().transform.world_matrix()) * Vec4(camera->object().transform.position(), 1));
    bool changed = !built_;
    for (Part& p : parts_) {
        if (!p.far) continue;
        // Measured to the sphere's surface, so it is negative when the eye is inside.
        const float d = glm::distance(p.centre, eye) - p.radius;
        // With far_from 200 and slack 5, a near part goes far beyond 205 and comes back at 195 or
        // less.
        const bool far = p.far_now ? d > p.far_from - slack : d > p.far_from + slack;
        changed |= far != p.far_now;
        p.far_now = far;
    }
    if (changed) rebuild();
}

MeshPtr SectionLod::merged(bool casters_only, const char* suffix) const {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = object().name() + suffix;
    // far_now is set only on parts that have a far model, so the dereference holds.
    for (const Part& p : parts_)
        if (p.casts || !casters_only) mesh->append(p.far_now ? *p.far : *p.mesh, p.pose);
    return mesh;
}

void SectionLod::rebuild() {
    own_->mesh = merged(false, "_lod");
    // A shadow of the casting parts alone (the combiner's) follows them too.
    if (own_->shadow_mesh) own_->shadow_mesh = merged(true, "_lod_shadow");
    own_->far_mesh = nullptr;  // the parts switch on their own
    built_ = true;
}

}  // namespace sl
