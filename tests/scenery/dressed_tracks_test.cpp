// The game's race scenes as they are shipped: dressed, with no testing
// script, no scenery a car can touch, and races that run as they would bare.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/centre_line.hpp"
#include "content/centre_line_grid.hpp"
#include "content/game_scenes.hpp"
#include "content/race_scene_fixture.hpp"
#include "content/track_setup.hpp"
#include "content/wall_builder.hpp"
#include "foundation/base_button.hpp"
#include "foundation/development_script.hpp"
#include "foundation/variables_s.hpp"
#include "platform/app/command_line.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "race/held_flags.hpp"
#include "content/race_scripts.hpp"
#include "simulation/race_simulation.hpp"
#include "scenery/cactus_s.hpp"
#include "scenery/decor_test.hpp"
#include "scenery/flower_s.hpp"
#include "scenery/mesh_combiner_s.hpp"
#include "scenery/obj_creator_s.hpp"

using namespace sl;

namespace {

// Every script of the loaded scene that is only for development scenes.
std::vector<std::string> testing_scripts(const Scene& scene) {
    // The cast matches anything derived from development_script. An object holding two such
    // scripts is listed twice, and names come in object order, which the exact list in the first
    // test depends on.
    std::vector<std::string> found;
    for (const auto& o : scene.objects())
        for (const auto& c : o->components())
            if (dynamic_cast<const development_script*>(c.get())) found.push_back(o->name());
    return found;
}

// Adds the game's own scenes to the engine's registry on top of what RaceSceneTest sets up, so the
// tests can load them by name.
class ShippedScenes : public RaceSceneTest {
protected:
    void SetUp() override {
        RaceSceneTest::SetUp();
        register_game_scenes(engine());
    }
};

// Proves the search itself works. The next test expects empty lists, which a search that finds
// nothing would also give. The object named plain must stay out of the result.
TEST_F(ShippedScenes, TheWalkFindsTestingScriptsWhereTheyAre) {
    engine().scenes().add("development", [](Scene& s) {
        s.create("maker").add<obj_creator_s>();
        s.create("scatter").add<decor_test>();
        s.create("layout").add<base_button>();
        s.create("plain");
    });
    ASSERT_TRUE(engine().load_scene_now("development"));
    EXPECT_EQ(testing_scripts(scene()), (std::vector<std::string>{"maker", "scatter", "layout"}));
}

TEST_F(ShippedScenes, NoRegisteredSceneHoldsATestingScript) {
    std::vector<std::string> names = engine().scenes().names();
    for (const std::string& race : race_scene_names()) names.push_back(race);
    // Keeps the loop below from passing on a list that is empty or too short.
    ASSERT_GE(names.size(), 26u) << "the menu and the 25 races at least";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(engine().load_scene_now(name));
        engine().fixed_step();  // copies made at creation have started
        EXPECT_EQ(testing_scripts(scene()), std::vector<std::string>{});
    }
}

// The parameter is the track number, so 7 loads "scene7".
class DressedTrack : public RaceSceneTest, public ::testing::WithParamInterface<int> {
protected:
    std::string name() const { return "scene" + std::to_string(GetParam()); }
};

TEST_P(DressedTrack, PlantsStandBeyondTheWallsAndNoSceneryCollides) {
    ASSERT_TRUE(engine().load_scene_now(name()));
    engine().fixed_step();
    engine().fixed_step();  // spots have become plants
    const TrackData& track = scene().find("controller")->get<TrackSetup>()->track;
    const CentreLine line(track.centre, track.bumps);
    const CentreLineGrid grid(line, 24);
    // Measured from the centre line, this is the outer face of the wall: half the road's width
    // plus the wall's thickness.
    const float wall = track.road.width * 0.5f + WallBuilder::thickness;

    std::vector<Transform*> plants;
    for (flower_s* f : scene().find_all<flower_s>()) plants.push_back(&f->transform());
    for (cactus_s* c : scene().find_all<cactus_s>()) plants.push_back(&c->transform());
    // A track with no plant kinds may stand bare. The others need more plants than control points,
    // so 40 points call for at least 41 plants.
    if (!track.plants.kinds.empty()) {
        EXPECT_GT(plants.size(), static_cast<std::size_t>(track.control_points));
    }
    for (Transform* t : plants) {
        // Height is dropped and the distance is taken on the ground plane. It is the plant's
        // origin that must clear the wall, not the full spread of its mesh.
        const Vec3 p = t->position();
        ASSERT_GT(grid.nearest(Vec2(p.x, p.z), wall + 1).distance, wall) << "a plant on the road at " << p.x << ", " << p.z;
    }

    for (const char* group : {"scenery", "flowers_set"}) {
        Object* root = scene().find(group);
        // A track may lack either group, and a missing one is no failure.
        if (!root) continue;
        EXPECT_TRUE(root->get_in_children<Collider>().empty()) << group;
    }
    for (mesh_combiner_s* c : scene().find_all<mesh_combiner_s>()) {
        EXPECT_TRUE(c->object().children().empty());
        // This has to be an ASSERT, because the next line reads through the mesh pointer.
        ASSERT_TRUE(c->object().get<MeshRenderer>()->mesh);
        EXPECT_FALSE(c->object().get<MeshRenderer>()->mesh->indices.empty());
    }
}

TEST_P(DressedTrack, RacesTheSameWithAndWithoutScenery) {
    variables_s::ensure_first_launch(profile());
    set_race_autopilot(true);
    // Runs one whole race and returns its report as JSON. The shared generator and the options get
    // the same seed, so runs with equal seeds start alike and differ by the switches set before
    // the call.
    auto race = [&](std::uint64_t seed) {
        AppOptions o;
        o.scene = name();
        o.seed = seed;
        o.has_seed = true;
        o.simulate = true;
        Random::seed(seed);
        std::ostringstream out;
        // An ASSERT cannot be used in a lambda that returns a value. If the run writes no valid
        // JSON, the parse below throws and the test fails there.
        EXPECT_EQ(run_race_simulation(engine(), o, out), 0);
        // The races share one engine and process, so flags still held at the end of one would
        // otherwise carry into the next.
        held_flags::clear_all();
        nlohmann::json j = nlohmann::json::parse(out.str());
        // This one field is left out of the comparison; the rest of the report must match exactly,
        // with no tolerance for numbers.
        j.erase("wall_s");
        return j;
    };
    // Three races a seed make nine a track. The dressed run is the reference for both the bare and
    // the undrawn one.
    for (std::uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        set_race_scenery(true);
        const nlohmann::json dressed = race(seed);
        set_race_scenery(false);
        const nlohmann::json bare = race(seed);
        EXPECT_EQ(dressed, bare);
        // Nor does what is drawn of the ground, road and walls (a headless run leaves it out).
        set_race_scenery(true);
        set_race_drawing(false);
        const nlohmann::json undrawn = race(seed);
        set_race_drawing(true);
        EXPECT_EQ(dressed, undrawn);
    }
    // The switches are free functions whose state outlives this test, so they are put back for the
    // tests that follow. The EXPECTs above carry on after a mismatch and still reach these lines.
    set_race_scenery(true);
    set_race_autopilot(false);
}

// The end of the range is excluded, so the tracks are scene0 to scene24.
INSTANTIATE_TEST_SUITE_P(Tracks, DressedTrack, ::testing::Range(0, 25));

}  // namespace
