/*
 * Turns the ramps, barrels, lava and camera probes listed in the track data into scene objects
 * placed along the centre line. Places given as a fraction of the lap are looked up there as a
 * frame, whose position, right vector and yaw then pose the object. Ramps, lava and probes are
 * created at once under the given parent, while the barrels are only registered as a template that
 * creates them when it is run. The builder holds references to the track data and the line, so
 * both must outlive it.
 */
#include "content/track_objects_builder.hpp"

#include <cmath>
#include <memory>
#include <vector>

#include "content/centre_line.hpp"
#include "content/hazard_meshes.hpp"
#include "content/mesh_builder.hpp"
#include "content/race_template_names.hpp"
#include "content/race_textures.hpp"
#include "content/wall_builder.hpp"
#include "content/weapon_template_names.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/templates.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "race/barrel_s.hpp"
#include "race/camera_trigger_s.hpp"
#include "race/lava_build_s.hpp"
#include "race/tramplin_s.hpp"

namespace sl {
namespace {
// Height of the whole lava surface above y = 0, not above the road.
constexpr float kLavaLift = 0.06f;
// Longest stretch of road one lava quad may cover; shorter rows follow bends more closely but cost
// more triangles.
constexpr float kLavaRow = 4.0f;
constexpr float kLavaTile = 24.0f;  // world units per picture along the road

Material lit() { return Material(MaterialKind::Lit, Color{1, 1, 1, 1}); }
}  // namespace

Vec3 TrackObjectsBuilder::on_road(float at, float offset) const {
    const TrackFrame f = line_.at_fraction(at);
    return f.position + f.right * offset;
}

void TrackObjectsBuilder::ramps(Scene& scene, Object& parent) const {
    // Tag and script go on the ramp object, the drawn mesh and the collider on its child. The two
    // meshes are made separately from the same spec, so a change of shape has to reach both.
    for (std::size_t i = 0; i < track_.ramps.size(); ++i) {
        const RampSpec& r = track_.ramps[i];
        const TrackFrame f = line_.at_fraction(r.at);
        Object& ramp = scene.create("ramp_" + std::to_string(i), &parent);
        ramp.set_tag("tag_tramplin");
        ramp.transform.set_position(f.position + f.right * r.offset);
        ramp.transform.set_rotation(rot::euler(0, f.yaw(), 0));
        ramp.add<tramplin_s>();
        Object& surface = scene.create("tramplin", &ramp);
        surface.add<MeshRenderer>(std::make_shared<const Mesh>(HazardMeshes::ramp(r)), lit());
        add_surface_collider(surface, HazardMeshes::ramp_surface(r));
    }
}

std::vector<std::pair<Vec3, float>> TrackObjectsBuilder::barrel_spots() const {
    std::vector<std::pair<Vec3, float>> spots;
    for (const BarrelGroupSpec& g : track_.barrels) {
        const TrackFrame f = line_.at_fraction(g.at);
        for (int k = 0; k < g.count; ++k) {
            // Centres the row on the group's offset: three barrels 2 apart at offset 1 stand at
            // -1, 1 and 3. A count of zero adds nothing.
            const float across = g.offset + (static_cast<float>(k) - static_cast<float>(g.count - 1) * 0.5f) * g.spacing;
            // Each barrel is turned 37 degrees further than the one before, so a row does not show
            // the same side three times over.
            spots.emplace_back(f.position + f.right * across, f.yaw() + static_cast<float>(k) * 37.0f);
        }
    }
    return spots;
}

bool TrackObjectsBuilder::register_barrel_set(TemplateRegistry& templates, const std::string& name) const {
    // Only the list of groups is checked: a track whose groups all have a count of zero still
    // registers a template, one that makes an empty set.
    if (track_.barrels.empty()) return false;
    const std::vector<std::pair<Vec3, float>> spots = barrel_spots();
    // The spots are worked out now and copied into the function, so it needs neither this builder
    // nor the track data when it runs later.
    templates.add(name, [spots](Object& root) {
        root.set_tag("tag_barrel_set");
        Scene& scene = root.scene();
        for (const auto& [at, yaw] : spots) {
            Object& barrel = scene.create("barrel", &root);
            barrel.set_tag("tag_barrel");
            // The spots are world positions used as local ones, so the barrels stand on the road
            // only while the set's root is at the origin and not turned.
            barrel.transform.set_local_position(at);
            barrel.transform.set_local_rotation(rot::euler(0, yaw, 0));
            barrel.add<MeshRenderer>(HazardMeshes::barrel(), lit());
            const float d = HazardMeshes::barrel_radius * 2;
            // The box is as wide as the barrel's diameter and is raised by half its height, so
            // that it starts at the barrel's foot.
            barrel.add<BoxCollider>(Vec3(d, HazardMeshes::barrel_height, d), Vec3(0, HazardMeshes::barrel_height * 0.5f, 0));
            auto& script = barrel.add<barrel_s>();
            script.exp = Template(weapon_templates::barrel_exp);
            script.sound_barrel = Template(race_templates::sound_barrel);
        }
    });
    return true;
}

void TrackObjectsBuilder::lava(Scene& scene, Object& parent) const {
    if (track_.lava.empty()) return;
    Mesh mesh;
    mesh.name = "lava";
    // The lava begins at the outer face of the drawn wall, leaving no strip of ground between
    // them.
    const float inner = track_.road.width * 0.5f + WallBuilder::thickness;
    for (const LavaSpec& l : track_.lava) {
        const float s0 = l.from * line_.length(), s1 = l.to * line_.length();
        // Rounding up keeps every row at 4 units or less: a stretch of 10 becomes 3 rows of 3.33.
        // A very short stretch still gets one row.
        const int rows = std::max(1, static_cast<int>(std::ceil((s1 - s0) / kLavaRow)));
        for (float side : {-1.0f, 1.0f}) {
            // Any side other than "left" or "right" puts lava on both sides of the road.
            if ((l.side == "left" && side > 0) || (l.side == "right" && side < 0)) continue;
            for (int r = 0; r < rows; ++r) {
                const float a = s0 + (s1 - s0) * static_cast<float>(r) / static_cast<float>(rows);
                const float b = s0 + (s1 - s0) * static_cast<float>(r + 1) / static_cast<float>(rows);
                const TrackFrame fa = line_.at(a), fb = line_.at(b);
                auto at = [&](const TrackFrame& f, float across) {
                    Vec3 p = f.position + f.right * (across * side);
                    // Drops the road's own height, so the lava stays level where the road climbs.
                    p.y = kLavaLift;
                    return p;
                };
                const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
                const Vec3 corners[4] = {at(fa, inner), at(fb, inner), at(fb, inner + l.width), at(fa, inner + l.width)};
                // The picture's coordinate along the road comes from the distance along the lap,
                // not from the row, so it runs on without a seam from one row to the next.
                const Vec2 uv[4] = {{0, a / kLavaTile}, {0, b / kLavaTile}, {l.width / kLavaTile, b / kLavaTile},
                                    {l.width / kLavaTile, a / kLavaTile}};
                for (int k = 0; k < 4; ++k) mesh.add_vertex(Vertex{corners[k], Vec3(0, 1, 0), uv[k], Vec4(1)});
                // Clockwise from above whichever side of the road the strip lies on.
                if (side > 0) {
                    mesh.add_triangle(base, base + 1, base + 2);
                    mesh.add_triangle(base, base + 2, base + 3);
                } else {
                    mesh.add_triangle(base, base + 2, base + 1);
                    mesh.add_triangle(base, base + 3, base + 2);
                }
            }
        }
    }
    Object& surface = scene.create("lava", &parent);
    Material m(MaterialKind::Unlit, Color{1, 1, 1, 1});
    m.main_texture = RaceTextures::lava;
    auto& r = surface.add<MeshRenderer>(std::make_shared<const Mesh>(std::move(mesh)), m);
    r.cast_shadows = false;
    surface.add<lava_build_s>();
}

void TrackObjectsBuilder::camera_probes(Scene& scene, Object& parent) const {
    for (const CameraProbeSpec& p : track_.camera_probes) {
        Object& probe = scene.create("camera_trigger", &parent);
        probe.transform.set_position(on_road(p.at, 0) + Vec3(0, p.height, 0));
        probe.add<SphereCollider>(1.5f).set_trigger(true);
        probe.add<camera_trigger_s>();
    }
}

}  // namespace sl
