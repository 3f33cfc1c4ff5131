/*
 * Turns a name such as "scene3" into a builder that loads that scene's track file and builds the
 * track from it. Registration adds the templates and one name pattern; the track file is read when
 * the returned builder runs. The scenery and drawing switches are shared by the whole program and
 * read at that moment too, so changing one affects scenes built afterwards.
 */
#include "content/race_scenes.hpp"

#include <cctype>

#include "content/car_builder.hpp"
#include "content/plant_dressing.hpp"
#include "content/track_builder.hpp"
#include "content/track_loader.hpp"
#include "content/track_markers.hpp"
#include "platform/core/asset_path.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_registry.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "race/control_point_part_s.hpp"

namespace sl {
namespace {
bool g_scenery = true;
bool g_drawing = true;

void build_lane_part(Object& root) {
    root.add<control_point_part_s>();
    root.add<MeshRenderer>(TrackMarkers::post(), Material(MaterialKind::Unlit, Color{0.2f, 0.6f, 1, 1}));
}
}  // namespace

void set_race_scenery(bool on) { g_scenery = on; }
void set_race_drawing(bool on) { g_drawing = on; }

std::vector<std::string> race_scene_names() {
    std::vector<std::string> out;
    // Counting stops at the first gap: with files for scene0, scene1 and scene3 the list holds
    // just the first two.
    for (int n = 0; std::filesystem::exists(track_file_for("scene" + std::to_string(n))); ++n)
        out.push_back("scene" + std::to_string(n));
    return out;
}

std::string track_file_for(const std::string& scene_name) {
    // "scene" is five characters, so six is the shortest name with a digit. "scene12" passes,
    // while "scene" and "scene1b" give an empty string.
    if (scene_name.size() < 6 || scene_name.rfind("scene", 0) != 0) return "";
    // The cast is needed because isdigit is undefined for negative values, which a plain char can
    // hold.
    for (std::size_t i = 5; i < scene_name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(scene_name[i]))) return "";
    return asset_path("tracks/" + scene_name + ".json");
}

void register_race_scenes(Engine& engine) {
    CarBuilder::register_templates(engine.templates());
    engine.templates().add("control_point_part", build_lane_part);
    PlantDressing::register_templates(engine.templates());
    engine.scenes().add_pattern([](const std::string& name) -> SceneBuilder {
        // The path is copied into the returned builder, which runs after this local variable is
        // gone.
        const std::string file = track_file_for(name);
        if (file.empty()) return {};
        // A missing or broken file is reported when the scene is loaded, naming the file.
        return [file](Scene& scene) {
            TrackData track = TrackLoader::load_file(file);
            // Emptying the loaded copy leaves the track file as it is, so a later load with
            // scenery switched on gets the props and plants back.
            if (!g_scenery) {
                track.scenery.clear();
                track.plants = PlantsSpec{};
            }
            as_content_error(file + ": cannot build the track", [&] { TrackBuilder(scene, track, g_drawing).build(); });
        };
    });
}

}  // namespace sl
