/*
 * Runs whole career races step by step and checks that the rival cars take part in them from the
 * start signal to the finish. The load helper collects the rivals, the race controller and the HUD
 * from the scene, and the tests then advance fixed steps and read the fields of those objects. One
 * test covers the start and the lanes, one the standings and the finish order, and one a long
 * fight judged by its kills and a log without errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/race_scenes.hpp"
#include "foundation/gui_fixture.hpp"
#include "foundation/variables_s.hpp"
#include "hud/gui_s.hpp"
#include "opponents/enemy_s.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "race/control_point_part_s.hpp"
#include "race/controller_s.hpp"
#include "race/player_car_s.hpp"

using namespace sl;

namespace {

// A real race scene of the career, headless, on a first-launch profile.
class RaceSceneOpponents : public ::testing::Test {
protected:
    // The profile is filled and the random sequence seeded before a scene is built or a step is
    // run. The fixed seed matters most to the fight test, which expects at least one kill.
    RaceSceneOpponents() {
        Log::set_echo(false);
        variables_s::ensure_first_launch(profile());
        profile().set_text("language", "eng");
        Random::seed(3);
        e.add_system(std::make_unique<PhysicsSystem>());
        register_race_scenes(e);
    }
    ~RaceSceneOpponents() override { Log::set_echo(true); }

    // Call it once per test: the cars are appended to the list and nothing clears it. A failed
    // ASSERT leaves only this helper, so the size check that each test makes next is what stops it
    // from going on with null pointers.
    void load(const std::string& scene) {
        ASSERT_TRUE(e.load_scene_now(scene));
        for (Object* o : e.scene().find_all_with_tag("tag_enemy")) opponents.push_back(o->get<enemy_s>());
        controller = e.scene().find("controller")->get<controller_s>();
        hud = e.scene().find("gui")->get<gui_s>();
    }
    void step(int n = 1) {
        for (int k = 0; k < n; ++k) e.fixed_step();
    }

    // Declared ahead of the engine, so the temporary profile is made first and destroyed after
    // everything the engine owns.
    testing_gui::TempProfile profile_file;
    Engine e;
    std::vector<enemy_s*> opponents;
    controller_s* controller = nullptr;
    gui_s* hud = nullptr;
};

TEST_F(RaceSceneOpponents, FiveOpponentsStartOnTheSignalAndDriveTheirOwnLanes) {
    load("scene3");
    ASSERT_EQ(opponents.size(), 5u);
    const char* names[] = {"enemy_car", "enemy_car 1", "enemy_car 2", "enemy_car 3", "enemy_car 4"};
    // List position, name and car_number must agree: index 0 is "enemy_car" with number 1, index 4
    // is "enemy_car 4" with number 5. The lane tag below is built from that number.
    for (std::size_t k = 0; k < opponents.size(); ++k) {
        ASSERT_NE(opponents[k], nullptr) << names[k];
        EXPECT_EQ(opponents[k]->object().name(), names[k]);
        EXPECT_EQ(opponents[k]->car_number, static_cast<int>(k) + 1);
    }
    // The signal falls on step 400, so after 399 steps the cars must still be waiting.
    step(399);
    for (const enemy_s* opp : opponents) EXPECT_EQ(opp->start_race, 0);
    step(2);  // the start signal, then the first racing step
    const int points = static_cast<int>(e.scene().find_all_with_tag("tag_control_point").size());
    for (const enemy_s* opp : opponents) {
        SCOPED_TRACE(opp->object().name());
        EXPECT_EQ(opp->start_race, 1);
        EXPECT_EQ(opp->points_count, points);
        // Every target is the part of the car's own lane at that index.
        const std::string lane = "tag_control_point" + std::to_string(opp->car_number);
        // Without this count a lane with no tagged parts would skip the loop and pass.
        int checked = 0;
        for (Object* part : e.scene().find_all_with_tag(lane)) {
            const int index = part->get<control_point_part_s>()->index;
            EXPECT_EQ(opp->array_points[static_cast<std::size_t>(index)], part->transform.position()) << index;
            ++checked;
        }
        EXPECT_EQ(checked, points);
    }
}

TEST_F(RaceSceneOpponents, StandingsAndTheFinishOrderIncludeTheOpponent) {
    load("scene1");
    ASSERT_EQ(opponents.size(), 1u);
    enemy_s& opp = *opponents[0];
    EXPECT_EQ(opp.driver_name, "Grog");
    step(450);
    EXPECT_EQ(hud->total_enemy, 1);
    EXPECT_EQ(controller->total_enemy, 1);
    // Exactly one match in the first two places, so a name listed twice fails as well as a missing
    // one.
    const auto shown = [&](const std::string& name) {
        return std::count(hud->places.begin(), hud->places.begin() + 2, name) == 1;
    };
    EXPECT_TRUE(shown("Grog"));
    EXPECT_TRUE(shown("Player"));

    // One point short of the race, heading for a point far away.
    const int threshold = controller->finish_threshold();
    opp.points_passed = threshold - 1;
    opp.set_start_fraction(opp.start_fraction);
    opp.current_point = opp.points_count / 2;
    step();
    EXPECT_EQ(hud->places[0], "Grog");
    EXPECT_EQ(opp.was_finish, 0);
    // The handler is called directly, so the car need not be near the line. With the current point
    // at 0 the touch supplies the last point, taking points_passed from threshold - 1 to
    // threshold.
    opp.current_point = 0;
    opp.on_trigger_stay(*e.scene().find("finish")->get<Collider>());
    step(2);
    EXPECT_EQ(opp.points_passed, threshold);
    EXPECT_EQ(opp.was_finish, 1);
    EXPECT_EQ(controller->finish[0], "Grog");
    // Finished: it coasts to a stop and the race goes on for the player.
    const float speed = opp.speed;
    step(10);
    EXPECT_LT(opp.speed, speed);
    EXPECT_EQ(controller->one_finish, 0);
}

TEST_F(RaceSceneOpponents, OpponentsFightThroughARace) {
    // Cleared before the load, so the log checks at the end cover building the scene as well as
    // the 3000 steps.
    Log::clear_capture();
    load("scene12");
    ASSERT_EQ(opponents.size(), 5u);
    step(3000);
    int kills = 0;
    for (const enemy_s* opp : opponents) {
        EXPECT_EQ(opp->enemy_arr_count, 5) << "the player and the four others";
        kills += opp->kills;
    }
    EXPECT_GT(kills, 0) << "their projectiles destroy cars";
    EXPECT_FALSE(Log::contains("no handler"));
    EXPECT_EQ(Log::error_count(), 0);
}

}  // namespace
