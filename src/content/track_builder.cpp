/*
 * Fills a scene with all that a race on one track needs, from lights and ground to cars, camera
 * and scripts. build() runs the steps in order, and they share the centre line, the theme and the
 * root object; most places are found by asking the line for a frame at a distance along it. When
 * drawn_ is off, terrain and scenery are skipped and road and walls shrink to their colliders.
 * Later steps lean on earlier ones: the barrel template's name is set by track_objects() and read
 * by race_homes(), and the scripts are attached last.
 */
#include "content/track_builder.hpp"

#include <algorithm>
#include <memory>
#include <optional>

#include "content/car_builder.hpp"
#include "content/control_point_layout.hpp"
#include "content/enemy_settings.hpp"
#include "content/mesh_builder.hpp"
#include "content/mini_map.hpp"
#include "content/plant_dressing.hpp"
#include "content/race_scripts.hpp"
#include "content/race_textures.hpp"
#include "content/road_mesh_builder.hpp"
#include "content/scenery_dressing.hpp"
#include "content/scenery_placer.hpp"
#include "content/terrain_builder.hpp"
#include "content/theme_catalog.hpp"
#include "content/track_markers.hpp"
#include "content/track_objects_builder.hpp"
#include "content/track_setup.hpp"
#include "content/wall_builder.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_registry.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/store/profile_store.hpp"
#include "race/car_figures.hpp"
#include "race/control_point_s.hpp"
#include "scenery/scenery_random.hpp"

namespace sl {
namespace {
// Runs in the constructor's initialiser list, so an unknown theme throws before the builder has
// put anything in the scene. The reference points into the catalogue's static table and needs no
// owner.
const TrackTheme& theme_of(const TrackData& t) {
    const TrackTheme* theme = ThemeCatalog::find(t.theme);
    if (!theme) throw ContentError(t.file + ": theme: expected one of " + ThemeCatalog::names());
    return *theme;
}

// Moves the mesh into shared, read-only storage; what the caller passed must not be used as a mesh
// afterwards.
MeshPtr share(Mesh&& m) { return std::make_shared<const Mesh>(std::move(m)); }

Material lit(float specular = 0.2f) {
    Material m(MaterialKind::Lit, Color{1, 1, 1, 1});
    m.specular = specular;
    return m;
}

Material patterned(float scale, float strength, float specular) {
    Material m = lit(specular);
    m.pattern = Pattern::Noise;
    m.pattern_scale = scale;
    m.pattern_strength = strength;
    return m;
}

// Positions are in track coordinates even for a child: the parts of a control point below are
// given places worked out from the line, not offsets from their parent.
Object& make(Scene& scene, const std::string& name, Object* parent, Vec3 at = Vec3(0), float yaw = 0) {
    Object& o = scene.create(name, parent);
    o.transform.set_position(at);
    o.transform.set_rotation(rot::euler(0, yaw, 0));
    return o;
}
}  // namespace

TrackBuilder::TrackBuilder(Scene& scene, const TrackData& track, bool drawn)
    : scene_(scene), track_(track), theme_(theme_of(track)), line_(track.centre, track.bumps), drawn_(drawn) {}

// Returns the distance along the line in x, negative because the grid lies behind the start, and
// the sideways offset in y. Slots alternate left and right, the right one half a row further back.
// On a road 12 wide, slot 3 is row 1, column 1: one and a half rows behind grid_front and 3 to the
// right.
Vec2 TrackBuilder::grid_slot(int i, float road_width) {
    const int row = i / 2, column = i % 2;
    const float s = -(grid_front + grid_row * static_cast<float>(row) + grid_row * 0.5f * static_cast<float>(column));
    return Vec2(s, (column == 0 ? -0.25f : 0.25f) * road_width);
}

int TrackBuilder::player_car_number(const std::string& scene_name) {
    // As the car's script reads it: the first race's own car, else the
    // profile's, car 0 for none or for a number that is no car.
    if (scene_name == "scene0") return first_race_levels().car;
    const int owned = has_profile() ? profile().get_int("car_number") : 0;
    // Valid numbers run from 0 to player_bodies - 1, so a stored -1 or a number equal to
    // player_bodies becomes car 0.
    return owned >= 0 && owned < CarBodyCatalog::player_bodies ? owned : 0;
}

// The first rival has no number: the names run "enemy_car", "enemy_car 1", "enemy_car 2".
std::string TrackBuilder::rival_name(int i) { return i == 0 ? "enemy_car" : "enemy_car " + std::to_string(i); }

void TrackBuilder::build() {
    // Comes first because walls, scenery, control points and the start line hang under root_.
    root_ = &scene_.create("track");
    RaceTextures::register_common(scene_.engine());
    std::optional<TerrainBuilder> terrain;
    // Built once and lent to both ground() and scenery(), since measuring the height field is the
    // heavy part.
    if (drawn_) terrain.emplace(line_, theme_);
    look();
    if (terrain) ground(*terrain);
    road();
    walls();
    if (terrain) scenery(*terrain);
    control_points();
    start_line();
    track_objects();
    cars();
    camera();
    race_homes();
    // Last, when the cars, camera, "controller" and "gui" objects already exist.
    attach_race_scripts(scene_);
}

void TrackBuilder::look() {
    auto& rs = scene_.create("render_settings").add<RenderSettings>();
    rs.ambient = theme_.ambient;
    rs.fog = true;
    rs.fog_color = theme_.fog_color;
    rs.fog_start = theme_.fog_start;
    rs.fog_end = theme_.fog_end;
    rs.sky_top = theme_.sky_top;
    rs.sky_horizon = theme_.sky_horizon;
    rs.sky_bottom = theme_.sky_bottom;
    Object& sun = scene_.create("sun");
    sun.transform.set_rotation(rot::euler(theme_.sun_euler));
    auto& light = sun.add<Light>();
    light.color = theme_.sun_color;
    light.intensity = theme_.sun_intensity;
    light.shadows = true;
    light.shadow_distance = 120;
}

void TrackBuilder::ground(const TerrainBuilder& terrain) {
    Material earth = patterned(0.12f, 0.22f, 0.05f);
    earth.ground = true;
    Object& group = scene_.create("terrain");
    // The tiles are this loop's own temporary, so their meshes can be moved out. A tile without
    // far triangles keeps its near mesh at any distance.
    for (TerrainTile& t : terrain.ground()) {
        auto& r = make(scene_, "terrain_tile", &group).add<MeshRenderer>(share(std::move(t.near)), earth);
        r.cast_shadows = false;
        if (!t.far.indices.empty()) {
            r.far_mesh = share(std::move(t.far));
            r.far_from = t.far_from;
        }
    }
    if (theme_.sea) {
        Material water = lit(0.9f);
        water.shininess = 64;
        water.ground = true;
        scene_.create("sea").add<MeshRenderer>(share(terrain.sea()), water).cast_shadows = false;
    }
}

void TrackBuilder::road() {
    const RoadMeshBuilder builder(line_, track_.road, theme_);
    // Without drawing, the surface to drive on is still needed, so the collider is made alone.
    if (!drawn_) {
        add_surface_collider(scene_.create("road"), builder.collider());
        return;
    }
    RoadMeshes road = builder.build();
    add_surface_collider(scene_.create("road"), road.collider);
    for (std::size_t i = 0; i < road.pieces.size(); ++i) {
        auto& r = scene_.create("road").add<MeshRenderer>(share(std::move(road.pieces[i])), patterned(0.6f, 0.12f, 0.15f));
        r.cast_shadows = false;
        // far_pieces is read with the index of pieces, so the two lists must match one to one.
        r.far_mesh = share(std::move(road.far_pieces[i]));
        r.far_from = RoadMeshBuilder::far_from;
    }
}

void TrackBuilder::walls() {
    // A style named by the track wins over the theme's.
    const std::string style = track_.walls.style.empty() ? theme_.wall_style : track_.walls.style;
    // The same angles turn the sun in look(), so the direction given to the walls agrees with the
    // light.
    const Vec3 to_sun = -forward_of(rot::euler(theme_.sun_euler));
    const WallBuilder builder(line_, track_.road.width, track_.walls, style, to_sun);
    Object& walls = make(scene_, "walls", root_);
    std::vector<WallBlock> blocks;
    if (drawn_) {
        WallMeshes w = builder.build();
        for (WallPiece& p : w.pieces) {
            Object& piece = make(scene_, "wall_piece", &walls);
            auto& r = piece.add<MeshRenderer>(share(std::move(p.lit)), patterned(0.8f, 0.1f, 0.2f));
            if (!p.far.indices.empty()) {
                r.far_mesh = share(std::move(p.far));
                r.far_from = WallBuilder::far_from;
            }
            r.shadow_mesh = share(std::move(p.shadow));
            if (!p.glow.vertices.empty())
                make(scene_, "wall_lights", &piece).add<MeshRenderer>(share(std::move(p.glow)), Material(MaterialKind::Unlit, Color{1, 1, 1, 1}));
        }
        blocks = std::move(w.blocks);
    } else {
        blocks = builder.blocks();
    }
    // Both branches above fill blocks, so cars meet the walls whether or not they are drawn.
    for (const WallBlock& b : blocks) make(scene_, "wall_block", &walls, b.centre, b.yaw).add<BoxCollider>(b.size);
}

void TrackBuilder::scenery(const TerrainBuilder& terrain) {
    // Seeding comes before placing and dressing, so what they draw from scenery_random starts from
    // the same state each time this track is built.
    scenery_random::seed(track_.seed);
    Object& group = make(scene_, "scenery", root_);
    SceneryDressing(scene_, group).dress(SceneryPlacer(track_, line_, terrain).place());
    PlantDressing::lay_out(scene_, track_.plants);
}

void TrackBuilder::control_points() {
    Object& group = make(scene_, "control_points", root_);
    const Template part("control_point_part");
    for (const ControlPointPlace& p : ControlPointLayout::lay_out(line_, track_.control_points, track_.road.width)) {
        Object& point = make(scene_, "control_point_" + std::to_string(p.index), &group, p.position, p.yaw);
        point.set_tag("tag_control_point");
        // The box is centred 4 above the point and 12 high, so it reaches from 2 below to 8 + 2
        // above, and one unit past the road on either side.
        point.add<BoxCollider>(Vec3(track_.road.width + 2, 12, 4), Vec3(0, 4, 0)).set_trigger(true);
        auto& cp = point.add<control_point_s>();
        // The index is in both the object's name and this field, and get_index_from_name is set,
        // so keep the two equal.
        cp.index = p.index;
        cp.turn = p.turn;
        cp.get_index_from_name = true;
        cp.control_point_part = part;
        Object& start = make(scene_, "ray_start", &point, p.ray_start, p.yaw);
        Object& end = make(scene_, "ray_end", &point, p.ray_end, p.yaw);
        Object& arrow = make(scene_, "arrow", &point, p.position + Vec3(0, 2, 0), p.yaw);
        start.add<MeshRenderer>(TrackMarkers::post(), lit());
        end.add<MeshRenderer>(TrackMarkers::post(), lit());
        arrow.add<MeshRenderer>(TrackMarkers::arrow(), lit());
        cp.ray_start = ObjRef(start);
        cp.ray_end = ObjRef(end);
        cp.arrow = ObjRef(arrow);
    }
    const TrackFrame f = line_.at(0);
    // A trigger of the same size at distance 0, without the tag or script of a control point.
    Object& finish = make(scene_, "finish", root_, f.position + Vec3(0, ControlPointLayout::lift, 0), f.yaw());
    finish.add<BoxCollider>(Vec3(track_.road.width + 2, 12, 4), Vec3(0, 4, 0)).set_trigger(true);
}

void TrackBuilder::start_line() {
    std::vector<Vec2> slots;
    // cars() uses the same grid_slot(), so cars stand on the painted places.
    for (int i = 0; i < grid_slots; ++i) slots.push_back(grid_slot(i, track_.road.width));
    const RoadMeshBuilder road(line_, track_.road, theme_);
    make(scene_, "start_markings", root_).add<MeshRenderer>(share(road.start_markings(slots)), lit()).cast_shadows = false;
    const TrackFrame f = line_.at(0);
    Object& gantry = make(scene_, "start_gantry", root_, f.position, f.yaw());
    gantry.add<MeshRenderer>(share(TrackMarkers::gantry(track_.road.width, track_.walls.height)), lit());
    // For a road 12 wide x is 7.6, and a post 1.2 thick then starts one unit outside the road's
    // edge. Centring the box at half of top puts its foot at the gantry's base.
    const float x = track_.road.width * 0.5f + 1.6f, top = 7.5f + track_.walls.height;
    for (float side : {-1.0f, 1.0f}) gantry.add<BoxCollider>(Vec3(1.2f, top, 1.2f), Vec3(x * side, top * 0.5f, 0));
}

void TrackBuilder::track_objects() {
    const TrackObjectsBuilder objects(track_, line_);
    objects.ramps(scene_, *root_);
    objects.lava(scene_, *root_);
    objects.camera_probes(scene_, *root_);
    const std::string barrels = "barrels_set_" + scene_.name();
    // Without a barrel set nothing is placed and barrels_template_ keeps its earlier value, which
    // race_homes() passes on.
    if (!objects.register_barrel_set(scene_.engine().templates(), barrels)) return;
    scene_.instantiate(Template(barrels));
    barrels_template_ = barrels;
}

Object& TrackBuilder::place_car(Object& car, int slot, float ride_height) {
    // g.x goes along the line and g.y along the road's right. Lift is straight up and the turn is
    // yaw alone, so a car starts level even on a slope.
    const Vec2 g = grid_slot(slot, track_.road.width);
    const TrackFrame f = line_.at(g.x);
    car.transform.set_position(f.position + f.right * g.y + Vec3(0, ride_height, 0));
    car.transform.set_rotation(rot::euler(0, f.yaw(), 0));
    return car;
}

void TrackBuilder::cars() {
    for (std::size_t i = 0; i < track_.rivals.size(); ++i) {
        const RivalSpec& r = track_.rivals[i];
        Object& car = CarBuilder::rival_car(scene_, rival_name(static_cast<int>(i)), r.body, r.weapon);
        place_car(car, static_cast<int>(i), CarBuilder::ride_height(CarBodyCatalog::rival(r.body)));
        enemy_settings::attach(car, r, track_.file, i);
    }
    const int number = player_car_number(scene_.name());
    // The player takes the slot after the last rival: with three rivals, slot 3.
    place_car(CarBuilder::player_car(scene_, number), static_cast<int>(track_.rivals.size()),
              CarBuilder::ride_height(CarBodyCatalog::player(number)));
}

void TrackBuilder::camera() {
    // The rig waits above and behind the grid until the player's car takes it.
    const Vec2 back = grid_slot(static_cast<int>(track_.rivals.size()), track_.road.width);
    // With the player's slot at -30 the eye is at -43 and looks at -14, from 6.5 up. The slot's
    // sideways part is left out, so the view is centred on the road.
    const TrackFrame f = line_.at(back.x - 13.0f);
    const Vec3 eye = f.position + Vec3(0, 6.5f, 0);
    const TrackFrame look = line_.at(back.x + 16.0f);
    Object& rig = scene_.create("camera");
    rig.transform.set_position(eye);
    rig.transform.set_rotation(rot::look_rotation(look.position - eye));
    auto& cam = scene_.create("real_camera", &rig).add<Camera>();
    cam.field_of_view = 60;
    cam.near_clip = 0.3f;
    // Keeps the far plane at least 100 past full fog, so nothing is cut off in plain sight. A
    // fog_end of 750 gives 850, and 900 still holds.
    cam.far_clip = std::max(900.0f, theme_.fog_end + 100);
}

void TrackBuilder::race_homes() {
    auto& setup = scene_.create("controller").add<TrackSetup>();
    setup.track = track_;
    setup.lap_length = line_.length();
    setup.barrels_template = barrels_template_;
    // The calibration and the texture come from one MiniMap and must stay a pair, or marks on the
    // map would drift from the drawn road.
    const MiniMap map(line_, track_.road.width);
    setup.map = map.calibration();
    setup.map_texture = "map_" + scene_.name();
    RaceTextures::register_map(scene_.engine(), setup.map_texture, map);
    scene_.create("gui");
}

}  // namespace sl
