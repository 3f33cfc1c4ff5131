/*
 * Connects the plant meshes with the scripts that place and turn them. register_templates and
 * lay_out meet only through template names, which both build with card_template and
 * standing_template, so a prefix changed there stays in step. lay_out then adds a spot template
 * for the scene and the two objects that the plants need.
 */
#include "content/plant_dressing.hpp"

#include "content/plant_meshes.hpp"
#include "content/track_data.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/child_batcher.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "scenery/cactus_s.hpp"
#include "scenery/flower_point_s.hpp"
#include "scenery/flower_s.hpp"
#include "scenery/flowers_creator_s.hpp"

namespace sl {
namespace {
// Double-sided is only the starting value: plant_look overrides it for each plant.
Material plant_material() {
    Material m(MaterialKind::Lit, Color{1, 1, 1, 1});
    m.double_sided = true;
    m.specular = 0;
    return m;
}

// Cards are flat triangles seen from either side and need both faces drawn; standing plants are
// solid shapes and do not.
void plant_look(Object& root, MeshPtr mesh, bool double_sided) {
    Material m = plant_material();
    m.double_sided = double_sided;
    auto& r = root.add<MeshRenderer>(std::move(mesh), m);
    // Beyond the distance where flowers stop facing the view a plant is a
    // few pixels: not drawn at all.
    r.cull_distance = flower_s::turn_distance;
    // No shadows, set here rather than by a no_shadow_s on each of hundreds of plants.
    r.cast_shadows = r.receive_shadows = false;
}
}  // namespace

std::string PlantDressing::card_template(const std::string& kind) { return "plant_" + kind; }
std::string PlantDressing::standing_template(const std::string& kind) { return "standing_" + kind; }

void PlantDressing::register_templates(TemplateRegistry& templates) {
    // `kind` is captured by copy, as the builder runs long after this loop has ended.
    for (const std::string& kind : PlantMeshes::card_kinds())
        templates.add(card_template(kind), [kind](Object& root) {
            plant_look(root, PlantMeshes::card(kind), true);
            root.add<flower_s>();
        });
    for (const std::string& kind : PlantMeshes::standing_kinds())
        templates.add(standing_template(kind), [kind](Object& root) {
            plant_look(root, PlantMeshes::standing(kind), false);
            root.add<cactus_s>();
        });
}

void PlantDressing::lay_out(Scene& scene, const PlantsSpec& plants) {
    // The cards decide: a track with a standing plant but no card kinds gets nothing.
    if (plants.kinds.empty()) return;
    // The scene's name keeps the spots of different tracks apart in the engine's one registry.
    const std::string spot = "flower_point_" + scene.name();
    std::vector<Template> flowers;
    for (const std::string& kind : plants.kinds) flowers.emplace_back(card_template(kind));
    const Template standing(standing_template(plants.standing));
    // Holds copies of the lists, so the template does not depend on `plants` outliving this call.
    scene.engine().templates().add(spot, [flowers, standing](Object& root) {
        auto& s = root.add<flower_point_s>();
        s.all_flowers = flowers;
        s.cactus = standing;
    });
    // The plants gather here at their start; their first frame draws them in batches.
    scene.create("flowers_set").add<ChildBatcher>().cell_size = batch_cell;
    auto& creator = scene.create("flowers_creator").add<flowers_creator_s>();
    // Refers to the spot template by the name it was added under just above.
    creator.flower_point = Template(spot);
    creator.dist_from_road = plants.dist_from_road;
    creator.rand_dist_from_road = plants.rand_dist_from_road;
    creator.flowers_on_point = plants.flowers_on_point;
    creator.volume = plants.volume;
    creator.without = plants.without;
}

}  // namespace sl
