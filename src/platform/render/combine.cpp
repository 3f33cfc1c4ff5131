/*
 * Groups mesh renderers that look alike and lie in the same x/z cell, and gives each group of two
 * or more a single new object under the root. Both entry points share the grouping and the
 * creation of that object. combine_static() then bakes the members' geometry into one mesh and
 * disables them, while batch_below() hands the renderers themselves to a MeshBatch.
 */
#include "platform/render/combine.hpp"

#include <cmath>
#include <memory>

#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/mesh_batch.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/pose.hpp"

namespace sl {
namespace {

// The first renderer sets the look that later ones are compared with, and is itself in members.
// The pointers are borrowed from the scene.
struct Group {
    const MeshRenderer* first;
    long cell_x, cell_z;
    std::vector<MeshRenderer*> members;
};

bool same_group(const Group& g, const MeshRenderer& r, long cx, long cz) {
    return g.cell_x == cx && g.cell_z == cz && g.first->cast_shadows == r.cast_shadows &&
           g.first->receive_shadows == r.receive_shadows && g.first->cull_distance == r.cull_distance &&
           g.first->material == r.material;
}

// The enabled opaque renderers at and below root, grouped by look and cell.
std::vector<Group> groups_below(Object& root, float cell_size) {
    std::vector<Group> groups;
    for (MeshRenderer* r : root.get_in_children<MeshRenderer>()) {
        // Originals that combine_static() switched off fail this test, so a later call does not
        // merge them again.
        if (!r->enabled || !r->mesh || r->mesh->indices.empty() || !r->object().active()) continue;
        if (r->material.kind != MaterialKind::Lit && r->material.kind != MaterialKind::Unlit) continue;
        long cx = 0, cz = 0;
        if (cell_size > 0) {
            Vec3 mn, mx;
            r->local_bounds(mn, mx);
            const Vec3 c = Vec3(world_matrix_of(r->transform()) * Vec4((mn + mx) * 0.5f, 1));
            // floor keeps cells equally wide across zero: with a size of 100, x = -20 falls in
            // cell -1 and x = 20 in cell 0, where truncation would put both in 0.
            cx = long(std::floor(c.x / cell_size));
            cz = long(std::floor(c.z / cell_size));
        }
        Group* g = nullptr;
        for (auto& e : groups)
            if (same_group(e, *r, cx, cz)) {
                g = &e;
                break;
            }
        if (!g) g = &groups.emplace_back(Group{r, cx, cz, {}});
        g->members.push_back(r);
    }
    return groups;
}

// A new child of root that draws like the group's first member.
MeshRenderer& group_renderer(Object& root, const char* name, const Group& g, MeshPtr mesh) {
    Object& o = root.scene().create(name, &root);
    auto& mr = o.add<MeshRenderer>(std::move(mesh), g.first->material);
    mr.cast_shadows = g.first->cast_shadows;
    mr.receive_shadows = g.first->receive_shadows;
    mr.cull_distance = g.first->cull_distance;
    return mr;
}

}  // namespace

std::vector<Object*> combine_static(Object& root, float cell_size) {
    std::vector<Object*> made;
    // Takes world space into the root's space, in which the merged vertices are stored.
    const Mat4 to_root = glm::inverse(world_matrix_of(root.transform));
    for (const Group& g : groups_below(root, cell_size)) {
        if (g.members.size() < 2) continue;
        auto mesh = std::make_shared<Mesh>();
        mesh->name = "combined";
        std::size_t nv = 0, ni = 0;
        for (const MeshRenderer* r : g.members) {
            nv += r->mesh->vertices.size();
            ni += r->mesh->indices.size();
        }
        mesh->vertices.reserve(nv);
        mesh->indices.reserve(ni);
        for (MeshRenderer* r : g.members) {
            mesh->append(*r->mesh, to_root * world_matrix_of(r->transform()));
            r->enabled = false;
        }
        made.push_back(&group_renderer(root, "combined_mesh", g, std::move(mesh)).object());
    }
    return made;
}

std::vector<Object*> batch_below(Object& root, float cell_size) {
    std::vector<Object*> made;
    // The groups are complete before the loop makes its first child, so the new renderers never
    // enter the list being walked.
    for (const Group& g : groups_below(root, cell_size)) {
        if (g.members.size() < 2) continue;
        Object& o = group_renderer(root, "mesh_batch", g, nullptr).object();
        auto& batch = o.add<MeshBatch>();
        for (MeshRenderer* r : g.members) batch.add(*r);
        batch.refresh();
        made.push_back(&o);
    }
    return made;
}

}  // namespace sl
