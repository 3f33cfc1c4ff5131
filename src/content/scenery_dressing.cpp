/*
 * Turns a list of prop placements into scene objects, grouped so that few draws are needed.
 * Placements are sorted into square cells on the ground plane, and each cell then yields one
 * object for its lit meshes and one for its glowing meshes. A beacon's lamp leaves this path early
 * and becomes an object of its own, since a merged mesh could not spin it alone. Cells holding a
 * single prop skip the merging objects.
 */
#include "content/scenery_dressing.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "content/mesh_builder.hpp"
#include "content/prop_library.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "scenery/ExampleClass.hpp"
#include "scenery/light_rotate_s.hpp"
#include "scenery/mesh_combiner_s.hpp"
#include "scenery/no_shadow_s.hpp"
#include "scenery/section_lod.hpp"
#include "scenery/tree_s.hpp"

namespace sl {
namespace {
constexpr Vec3 kSpinAxisUp{270, 0, 0};  // turns an object's z axis to point up

Material lit() { return Material(MaterialKind::Lit, Color{1, 1, 1, 1}); }
Material glowing() { return Material(MaterialKind::Unlit, Color{1, 1, 1, 1}); }

void place(Object& o, const PropPlacement& p) {
    o.transform.set_position(p.position);
    o.transform.set_rotation(rot::euler(0, p.yaw, 0));
    o.transform.set_local_scale(Vec3(p.scale));
}

// A beacon's lamp as its spinning object shows it.
MeshPtr spinning_lamp(int variant) {
    const int n = PropLibrary::variants("beacon");
    // Wraps any number, even a negative one, into 0 to n - 1: with n = 3, variant 7 gives 1 and -1
    // gives 2. The cache then holds one mesh for each real variant.
    variant = ((variant % n) + n) % n;
    static std::map<int, MeshPtr> cache;
    auto it = cache.find(variant);
    if (it != cache.end()) return it->second;
    // The glow mesh is dereferenced without a test, so each beacon variant must have one. The mesh
    // is prepared for the same turn that beacon_lamp() gives the object, so the two must keep
    // using one constant.
    return cache[variant] = share_named(upright_under_turn(*PropLibrary::meshes("beacon", variant).glow, kSpinAxisUp),
                                        "beacon_lamp_" + std::to_string(variant));
}
}  // namespace

struct SceneryDressing::Section {
    std::vector<const PropPlacement*> lit, glow;
};

bool SceneryDressing::small(const std::string& kind) { return PropLibrary::solid_size(kind).y <= small_height; }

bool SceneryDressing::turns(const std::string& kind) { return kind == "beacon"; }

void SceneryDressing::dress(const std::vector<PropPlacement>& props) const {
    std::map<std::pair<long, long>, Section> sections;
    for (const PropPlacement& p : props) {
        // The floor comes before the conversion so that cells are equally wide on both sides of
        // zero: x = 10 falls in cell 0 and x = -10 in cell -1, where plain truncation would put
        // both in cell 0.
        Section& s = sections[{std::lround(std::floor(p.position.x / section)), std::lround(std::floor(p.position.z / section))}];
        // Sections hold pointers into the caller's vector, which is enough because they are used
        // up before dress() returns.
        s.lit.push_back(&p);
        if (!PropLibrary::meshes(p.kind, p.variant).glow) continue;
        if (turns(p.kind)) beacon_lamp(p);
        else s.glow.push_back(&p);
    }
    for (const auto& [cell, s] : sections) {
        merged(s.lit);
        lights(s.glow);
    }
}

bool SceneryDressing::casts(const PropPlacement& p) {
    // Trees cast whatever their height; other props must be taller than small_height. The distance
    // limit holds for both, so at a reach of 15 a tree 16 beyond the wall casts nothing.
    return p.beyond_wall <= shadow_reach && !(small(p.kind) && !SceneryPlacer::grows(p.kind));
}

Object& SceneryDressing::prop(const PropPlacement& p, Object& under) const {
    Object& o = scene_.create(p.kind, &under);
    place(o, p);
    const PropMeshes& meshes = PropLibrary::meshes(p.kind, p.variant);
    auto look = [&](Object& holder) {
        auto& r = holder.add<MeshRenderer>(meshes.lit, lit());
        r.far_mesh = meshes.far;
        r.far_from = far_from;
        r.cast_shadows = casts(p);
    };
    if (!SceneryPlacer::grows(p.kind)) {
        look(o);
        return o;
    }
    // A tree's mesh goes on a child, so the fixed model scale multiplies with the size of the
    // outer object instead of being overwritten when that size changes.
    Object& model = scene_.create("model", &o);
    model.transform.set_local_position(Vec3(0));
    model.transform.set_local_scale(Vec3(tree_model));
    look(model);
    o.add<tree_s>();
    return o;
}

void SceneryDressing::merged(const std::vector<const PropPlacement*>& props) const {
    if (props.empty()) return;
    if (props.size() == 1) {
        // Nothing to merge with: the prop stands on its own.
        prop(*props.front(), parent_);
        return;
    }
    Object& section = scene_.create("scenery_section", &parent_);
    // The section's own renderer starts without a mesh and supplies the lit material.
    section.add<MeshRenderer>(nullptr, lit());
    for (const PropPlacement* p : props) prop(*p, section);
    // Added after the trees' scripts, so they have their size when the meshes
    // merge. One draw for the section, each part at its own detail; only the
    // parts that cast shadows of their own go into the shadow map.
    section.add<SectionLod>();
    auto& combiner = section.add<mesh_combiner_s>();
    // One shadow-casting prop is enough to turn casting on for the whole section.
    combiner.cast_shadows = std::any_of(props.begin(), props.end(), [](const PropPlacement* p) { return casts(*p); });
    combiner.receive_shadows = true;
}

void SceneryDressing::lights(const std::vector<const PropPlacement*>& props) const {
    if (props.empty()) return;
    const bool merge = props.size() > 1;
    // With a single glow the holder is the shared parent itself, so nothing may be added to it:
    // the renderer above the loop and the scripts after it are for the merged case only.
    Object& holder = merge ? scene_.create("scenery_lights", &parent_) : parent_;
    if (merge) holder.add<MeshRenderer>(nullptr, glowing());
    for (const PropPlacement* p : props) {
        Object& glow = scene_.create("glow", &holder);
        place(glow, *p);
        auto& r = glow.add<MeshRenderer>(PropLibrary::meshes(p->kind, p->variant).glow, glowing());
        r.cast_shadows = r.receive_shadows = false;
    }
    if (!merge) return;
    holder.add<ExampleClass>();
    holder.add<no_shadow_s>();
}

void SceneryDressing::beacon_lamp(const PropPlacement& p) const {
    Object& lamp = scene_.create("beacon_light", &parent_);
    lamp.transform.set_position(p.position);
    // Tips the object's z axis upright and keeps the prop's yaw, so the lamp lines up with the
    // beacon body, which is drawn with the section's lit props.
    lamp.transform.set_rotation(rot::euler(kSpinAxisUp.x, p.yaw, 0));
    lamp.transform.set_local_scale(Vec3(p.scale));
    lamp.add<MeshRenderer>(spinning_lamp(p.variant), glowing());
    lamp.add<light_rotate_s>();
    lamp.add<no_shadow_s>();
}

}  // namespace sl
