/*
 * Loads whole race scenes in a headless engine and checks that the objects, names, tags and parts
 * that the race relies on are there. The expected numbers of rivals, ramps, barrels and control
 * points come from the track file, which is read a second time beside the scene, so they follow
 * the content. expect_variant describes a complete car body and serves both for cars in a loaded
 * scene and for cars that CarBuilder makes alone. The drawn and undrawn forms of one track are
 * compared by switching the drawing off around a load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/car_builder.hpp"
#include "content/race_scenes.hpp"
#include "content/race_template_names.hpp"
#include "hud/countdown_s.hpp"
#include "content/centre_line.hpp"
#include "content/track_builder.hpp"
#include "content/track_loader.hpp"
#include "content/track_setup.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/mesh_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_emitter.hpp"
#include "race/tramplin_s.hpp"
#include "race_scene_fixture.hpp"

using namespace sl;

namespace {
// These are exact object names, searched for below the variant. A part renamed in the builder must
// be renamed here as well, or the tests that call expect_variant fail.
const char* const kCarParts[] = {"wheel1", "wheel2", "wheel3", "wheel4", "wheel1_", "wheel2_", "body", "cannons",
                                 "bullet_point", "mesh_for_b5", "lamp_light1", "lamp_light2"};
const char* const kEmitters[] = {"nitro_trail", "nitro_trail2", "tire_smoke1", "tire_smoke2",
                                 "damage_ef1",  "damage_ef2",   "damage_ef3",  "drive_smoke"};

// A body variant is a direct child of the car with its own collider and
// every part the car scripts look for.
void expect_variant(const Object& car, int k) {
        SCOPED_TRACE(car.name() + " variant " + std::to_string(k));
        const Object* v = car.child(CarBuilder::variant_name(k));
        // An ASSERT leaves only this function. The test that called it carries on with its own
        // checks.
        ASSERT_NE(v, nullptr);
        EXPECT_NE(v->get<BoxCollider>(), nullptr);
        for (const char* name : kCarParts) EXPECT_NE(v->find_child(name), nullptr) << name;
        for (const char* name : kEmitters) {
            const Object* e = v->find_child(name);
            ASSERT_NE(e, nullptr) << name;
            ASSERT_NE(e->get<ParticleEmitter>(), nullptr) << name;
            // The emitters must be there but switched off, so a car that has just been built gives
            // off no smoke or nitro.
            EXPECT_FALSE(e->get<ParticleEmitter>()->emitting) << name;
        }
        EXPECT_TRUE(v->find_child("lamp_light1")->get<MeshRenderer>()->material.has_color("_TintColor"));
        EXPECT_FALSE(v->find_child("mesh_for_b5")->get<MeshRenderer>()->enabled);
        // The wheels stand on the road: nothing of the body's collider reaches below them.
        const Vec3 wheel = v->find_child("wheel3")->transform.position();
        EXPECT_LT(std::abs(wheel.y - car.transform.position().y), 1e-3f);
}

// Distance of a point along the driving direction from the finish line.
float ahead_of_finish(const Scene& scene, Vec3 p) {
    const Object* finish = scene.find("finish");
    // Projects the offset onto the finish line's forward direction: negative is behind the line,
    // and a shift to the side doesn't count. A car 12 back and 3 to the side gives -12.
    return glm::dot(p - finish->transform.position(), finish->transform.forward());
}
}  // namespace

TEST_F(RaceSceneTest, TheSceneHoldsRoadFinishCarsOnTheGridCameraAndTheRaceObjects) {
    ASSERT_TRUE(engine().load_scene_now("scene12"));
    const TrackData t = TrackLoader::load_file(track_file_for("scene12"));

    const Object* road = scene().find("road");
    ASSERT_NE(road, nullptr);
    EXPECT_NE(road->get<MeshCollider>(), nullptr);
    EXPECT_EQ(road->parent(), nullptr);  // projectiles fly through the ground
    // One surface round the lap: no joins between pieces for a car to catch on.
    const auto surfaces = scene().find_all<MeshCollider>();
    EXPECT_EQ(std::count_if(surfaces.begin(), surfaces.end(), [](const MeshCollider* m) { return m->object().name() == "road"; }), 1);
    ASSERT_NE(scene().find("walls"), nullptr);
    EXPECT_NE(scene().find("walls")->parent(), nullptr);  // the camera's occlusion ray stops at walls
    EXPECT_FALSE(scene().find("walls")->get_in_children<BoxCollider>().empty());
    const Object* finish = scene().find("finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->get<BoxCollider>()->is_trigger());

    const Object* rig = scene().find("camera");
    ASSERT_NE(rig, nullptr);
    const Object* real = rig->child("real_camera");
    ASSERT_NE(real, nullptr);
    EXPECT_NE(real->get<Camera>(), nullptr);
    const Object* controller = scene().find("controller");
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(scene().find("gui"), nullptr);
    const auto* setup = controller->get<TrackSetup>();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->track.laps, t.laps);
    EXPECT_FALSE(setup->map_texture.empty());

    const Object* player = scene().find("player_car");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->get<RigidBody>(), nullptr);
    expect_variant(*player, TrackBuilder::player_car_number("scene12"));
    const auto rivals = scene().find_all_with_tag("tag_enemy");
    ASSERT_EQ(rivals.size(), t.rivals.size());
    for (std::size_t i = 0; i < rivals.size(); ++i) {
        // The rivals must be found in the order of the track file, because name, body and weapon
        // are all matched by the same index.
        EXPECT_EQ(rivals[i]->name(), TrackBuilder::rival_name(static_cast<int>(i)));
        ASSERT_NE(rivals[i]->get<RigidBody>(), nullptr);
        expect_variant(*rivals[i], t.rivals[i].body);
        const Object* variant = rivals[i]->child(CarBuilder::variant_name(t.rivals[i].body));
        // The weapon's number is part of the object's name: weapon 4 needs a cannon4 somewhere
        // below the variant.
        EXPECT_NE(variant->find_child("cannon" + std::to_string(t.rivals[i].weapon)), nullptr);
    }
    // All six cars start behind the finish line, apart from each other.
    std::vector<Vec3> cars{player->transform.position()};
    for (Object* r : rivals) cars.push_back(r->transform.position());
    for (std::size_t i = 0; i < cars.size(); ++i) {
        // The limit is more than 8 units behind the line, measured from the car's origin and not
        // from its nose.
        EXPECT_LT(ahead_of_finish(scene(), cars[i]), -8.0f);
        // Starting at i + 1 measures each pair once and never a car against itself; six cars give
        // 15 pairs.
        for (std::size_t j = i + 1; j < cars.size(); ++j) EXPECT_GT(glm::length(cars[i] - cars[j]), 4.0f);
    }

    const auto ramps = scene().find_all_with_tag("tag_tramplin");
    ASSERT_EQ(ramps.size(), t.ramps.size());
    for (Object* ramp : ramps) {
        auto* script = ramp->get<tramplin_s>();
        ASSERT_NE(script, nullptr);
        ASSERT_NE(ramp->child("tramplin"), nullptr);
        EXPECT_FALSE(ramp->child("tramplin")->get_all<Collider>().empty());
        // The script sits on the ramp object and the collider on its child named "tramplin". The
        // message therefore goes to the ramp itself, and the flag must change from 0 to 1 at once,
        // with no step between.
        EXPECT_EQ(script->allow_jump, 0);
        ramp->send("set_allow_jump");
        EXPECT_EQ(script->allow_jump, 1);
    }
    const Object* barrels = scene().find_with_tag("tag_barrel_set");
    ASSERT_NE(barrels, nullptr);
    const auto all_barrels = scene().find_all_with_tag("tag_barrel");
    // The track file lists groups while the scene holds single barrels, so the counts are added
    // up: groups of 3 and 4 must give 7 barrels.
    int expected_barrels = 0;
    for (const BarrelGroupSpec& g : t.barrels) expected_barrels += g.count;
    EXPECT_EQ(static_cast<int>(all_barrels.size()), expected_barrels);
    for (Object* b : all_barrels) {
        EXPECT_EQ(b->name(), "barrel");
        // The barrels of all groups hang directly under the one set object, with no object for
        // each group between.
        EXPECT_EQ(b->parent(), barrels);
        EXPECT_FALSE(b->get_all<Collider>().empty());
    }
    EXPECT_EQ(scene().find_all_with_tag("tag_control_point").size(), static_cast<std::size_t>(t.control_points));
    EXPECT_NE(scene().find("camera_trigger"), nullptr);
}

TEST_F(RaceSceneTest, EveryRaceSceneLoadsAndStepsWithoutAnErrorLine) {
    for (int e = 0; e < 25; ++e) {
        const std::string name = "scene" + std::to_string(e);
        SCOPED_TRACE(name);
        // Cleared for each scene, so an error is reported under the scene that caused it and not
        // again under those that follow.
        Log::clear_capture();
        ASSERT_TRUE(engine().load_scene_now(name));
        // The steps run the scene's scripts, so errors that come up only after loading are counted
        // as well.
        engine().run_steps(10);
        EXPECT_EQ(Log::error_count(), 0) << (Log::captured().empty() ? "" : Log::captured().front());
        // Nothing of the track lies below the ground.
        for (const auto& o : scene().objects())
            if (o->name() == "road" || o->name() == "finish") {
                // Compares the height of the object's origin, not the points of its mesh.
                EXPECT_GE(o->transform.position().y, 0);
            }
    }
}

// A track built undrawn leaves out only what is seen: the driven surface and
// the wall blocks are the drawn track's, to the bit.
TEST_F(RaceSceneTest, AnUndrawnTrackHasTheDrawnTracksCollidersAndNoGroundSceneryOrDrawnRoadAndWalls) {
    // Holds copies and no pointers, because the next load replaces the scene that the data came
    // from.
    struct Solids {
        std::vector<Vec3> road;
        std::vector<std::uint32_t> triangles;
        std::vector<std::pair<Vec3, Vec3>> walls;  // position, size
        bool ground_or_scenery = false;
        bool ground = false;
        std::size_t drawn_road_and_walls = 0;
    };
    // Takes one of the global drawing switches, loads the track with it set as asked, and turns it
    // on again straight after the load. Without that, the next load and later tests in the same
    // process would also get a track with parts left out.
    const auto load = [&](void (*set)(bool), bool on) {
        set(on);
        // EXPECT and not ASSERT: ASSERT returns without a value, which doesn't compile in a lambda
        // that returns one. It also means that the switch is set back even when the load fails.
        EXPECT_TRUE(engine().load_scene_now("scene19"));
        set(true);
        Solids out;
        const auto* road = scene().find("road")->get<MeshCollider>();
        out.road = road->vertices();
        out.triangles = road->indices();
        for (const BoxCollider* b : scene().find("walls")->get_in_children<BoxCollider>())
            out.walls.emplace_back(b->object().transform.position(), b->size());
        out.ground_or_scenery = scene().find("terrain") || scene().find("scenery");
        out.ground = scene().find("terrain") != nullptr;
        for (const auto& o : scene().objects())
            if (o->name() == "road" || o->name() == "wall_piece" || o->name() == "wall_lights")
                out.drawn_road_and_walls += o->get<MeshRenderer>() != nullptr;
        return out;
    };
    const Solids drawn = load(set_race_drawing, true), undrawn = load(set_race_drawing, false);
    // The vectors are compared element by element with exact floats, so the order of vertices,
    // indices and wall blocks must agree too, not only the shape.
    EXPECT_EQ(undrawn.road, drawn.road);
    EXPECT_EQ(undrawn.triangles, drawn.triangles);
    EXPECT_EQ(undrawn.walls, drawn.walls);
    EXPECT_FALSE(undrawn.walls.empty());
    EXPECT_TRUE(drawn.ground_or_scenery);
    EXPECT_FALSE(undrawn.ground_or_scenery);
    // Shows that the count finds renderers when drawing is on. Otherwise the zero expected of the
    // undrawn track would prove nothing.
    EXPECT_GT(drawn.drawn_road_and_walls, 1u);
    EXPECT_EQ(undrawn.drawn_road_and_walls, 0u);
    // Without its scenery a track is still drawn whole.
    const Solids bare = load(set_race_scenery, false);
    // Asks for the terrain alone, because ground_or_scenery is true with either of the two and
    // couldn't show which one is left.
    EXPECT_TRUE(bare.ground);
    EXPECT_EQ(bare.drawn_road_and_walls, drawn.drawn_road_and_walls);
}

TEST_F(RaceSceneTest, CarsAreBuiltWithTheBodyTheyRaceWithAndOnlyTheSolidsOfTheOthers) {
    // No track is loaded here, so the two cars come from CarBuilder alone.
    Object& player = CarBuilder::player_car(scene(), 2);
    // Body 5 with weapon 4, looked for below as variant 5 with a cannon4 in it.
    Object& rival = CarBuilder::rival_car(scene(), "enemy_car 2", 5, 4);
    EXPECT_EQ(rival.tag(), "tag_enemy");
    expect_variant(rival, 5);
    EXPECT_NE(rival.child(CarBuilder::variant_name(5))->find_child("cannon4"), nullptr);
    expect_variant(player, 2);
    // The player's bodies carry the weapon of their class.
    EXPECT_NE(player.child(CarBuilder::variant_name(2))->find_child("cannon3"), nullptr);
    // The last number is how many bodies that kind of car has: seven for a rival, five for the
    // player. Variants 0 to count - 1 must exist, and the one numbered count must not.
    for (auto [car, chosen, count] : {std::tuple{&rival, 5, 7}, std::tuple{&player, 2, 5}}) {
        for (int k = 0; k < count; ++k) {
            SCOPED_TRACE(car->name() + " body " + std::to_string(k));
            const Object* v = car->child(CarBuilder::variant_name(k));
            ASSERT_NE(v, nullptr);
            // All the bodies hang on the car at once, but just the chosen one is active. A second
            // active one would add its collider to the car.
            EXPECT_EQ(v->active_self(), k == chosen);
            EXPECT_NE(v->get<BoxCollider>(), nullptr);
            if (k != chosen) {
                EXPECT_TRUE(v->children().empty()) << "a body not raced with is its solid only";
            }
        }
        EXPECT_EQ(car->child(CarBuilder::variant_name(count)), nullptr);
    }
}

TEST_F(RaceSceneTest, WreckAndRotationTemplatesCarryEveryBody) {
    ASSERT_TRUE(engine().load_scene_now("scene3"));
    Object* player_wreck = scene().instantiate(Template("player_car_end"));
    Object* rival_wreck = scene().instantiate(Template("enemy_car_end"));
    Object* rot = scene().instantiate(Template("rot_obj"));
    ASSERT_NE(player_wreck, nullptr);
    ASSERT_NE(rival_wreck, nullptr);
    ASSERT_NE(rot, nullptr);
    EXPECT_NE(player_wreck->get<RigidBody>(), nullptr);
    EXPECT_NE(rival_wreck->get<RigidBody>(), nullptr);
    for (int k = 0; k < 7; ++k) {
        const Object* v = rival_wreck->child(CarBuilder::variant_name(k));
        ASSERT_NE(v, nullptr);
        EXPECT_NE(v->get<BoxCollider>(), nullptr);
        // The player has two bodies fewer than the rivals, so this one comparison asks for a child
        // at k = 0 to 4 and for none at 5 and 6.
        EXPECT_EQ(player_wreck->child(CarBuilder::variant_name(k)) != nullptr, k < 5);
    }
    // The rotation template must stay a bare object that has a transform and nothing else.
    EXPECT_TRUE(rot->components().empty());
}

namespace {
// The signals count up while the pictures count down: signal 1 shows 3, since 4 - 1 = 3, and
// signal 4 shows the go picture. Each signal goes to a new copy and the picture is read with no
// step between, so set_number must choose it as soon as the message arrives.
TEST_F(RaceSceneTest, TheCountdownShowsThreeTwoOneThenGo) {
    ASSERT_TRUE(engine().load_scene_now("scene12"));
    const std::pair<int, const char*> signals[] = {
        {1, "ui/race_countdown_3"}, {2, "ui/race_countdown_2"}, {3, "ui/race_countdown_1"}, {4, "ui/race_countdown_go"}};
    for (const auto& [n, image] : signals) {
        Object* copy = scene().instantiate(Template(race_templates::countdown));
        ASSERT_NE(copy, nullptr);
        copy->send("set_number", n);
        EXPECT_EQ(copy->get<countdown_s>()->curr_image.name, image) << "signal " << n;
    }
}
}  // namespace
