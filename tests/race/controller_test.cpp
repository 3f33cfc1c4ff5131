/*
 * Checks the race controller: finishing order, results, the race clock, camera shakes and the lap
 * count given to the HUD. Rivals are bare entrants whose progress the tests set by hand, and a
 * small recorder takes the place of the results screen. A test marks a car as complete by raising
 * its passed points, and the next step makes the controller record it. When the player is
 * recorded, the controller creates the results object and sends it place, time, prize and bonus as
 * named messages. Time is counted in steps, so the exact number of steps between calls matters.
 */
#include <gtest/gtest.h>

#include "content/finish_gui_s_template.hpp"
#include "race_fixture.hpp"

using namespace sl;
using sl::testing_race::RaceFixture;
using sl::testing_race::TestTrack;

namespace {

// An opponent as the controller sees it.
struct rival_probe : race_entrant {
    // Does nothing, but gives the start message a receiver on the rival.
    void start_race_now() {}
    const MessageTable& messages() const override {
        static const MessageTable table{{"start_race_now", &rival_probe::start_race_now}};
        return table;
    }
};

// Stands in for the results screen: keeps what it is told.
struct results_log : Behaviour {
    // The count goes up with each place received, so a test can tell one result from a later one
    // that overwrote it.
    int place = 0, prize = 0, told = 0;
    Vec3 time{-1};
    float bonus = -1;
    void set_place(int p) {
        place = p;
        ++told;
    }
    void set_time(Vec3 t) { time = t; }
    void set_prize(int p) { prize = p; }
    void set_bonus(float b) { bonus = b; }
    const MessageTable& messages() const override {
        static const MessageTable table{{"set_place", &results_log::set_place},
                                        {"set_time", &results_log::set_time},
                                        {"set_prize", &results_log::set_prize},
                                        {"set_bonus", &results_log::set_bonus}};
        return table;
    }
};

class Controller : public RaceFixture {
protected:
    // Loads a track with the given number of rivals, named from "Rival 1" up. It replaces any
    // extra and settings hooks in the track passed in. The rival list is appended to and not
    // cleared, so a test calls this once.
    void load_with_rivals(int count, TestTrack t = {}) {
        // Registered before loading, so that the controller finds the recorder under the template
        // name when the player finishes.
        e.templates().add(finish_gui_template, [](Object& root) { root.add<results_log>(); });
        t.extra = [count](Scene& s) {
            for (int k = 0; k < count; ++k) s.create("enemy_car " + std::to_string(k)).set_tag("tag_enemy");
        };
        // The rivals get their entrant here, so the tagged objects from the extra hook must exist
        // by then.
        t.settings = [](Scene& s) {
            int k = 0;
            for (Object* o : s.find_all_with_tag("tag_enemy")) o->add<rival_probe>().driver_name = "Rival " + std::to_string(++k);
        };
        load(t);
        for (Object* o : e.scene().find_all_with_tag("tag_enemy")) rivals.push_back(o->get<rival_probe>());
    }
    // Sets the points to exactly the threshold, which is enough to finish; the place is given in
    // the following step.
    void complete(race_entrant& car) { car.points_passed = controller->finish_threshold(); }
    // Null until the player's finish has created the results object.
    results_log* results() {
        return controller->my_finish_gui ? controller->my_finish_gui->get<results_log>() : nullptr;
    }
    std::vector<rival_probe*> rivals;
};

// Rival 1 finishes alone, then the player and Rival 3 in the same step, then Rival 2. The tie goes
// to the player, and the two unused places stay empty.
TEST_F(Controller, CarsCompletingInOneStepTakeTheNextPlacesPlayerFirst) {
    load_with_rivals(3);
    start_racing();
    complete(*rivals[0]);
    step();
    complete(*car);
    complete(*rivals[2]);
    step();
    complete(*rivals[1]);
    step();
    const std::array<std::string, 6> order{"Rival 1", "Player", "Rival 3", "Rival 2", "", ""};
    EXPECT_EQ(controller->finish, order);
    for (race_entrant* c : {static_cast<race_entrant*>(car), static_cast<race_entrant*>(rivals[1])})
        EXPECT_EQ(c->was_finish, 1);

    step();
    EXPECT_EQ(controller->finish, order) << "nobody is recorded twice";
}

// A rival may carry the player's name: places, prizes and the leader bonus
// go by car, never by name.
TEST_F(Controller, ARivalNamedAsThePlayerTakesNothingOfTheirs) {
    load_with_rivals(1);
    rivals[0]->driver_name = car->driver_name;
    start_racing();
    rivals[0]->points_passed = 5;
    step();
    ASSERT_EQ(hud->places[0], car->driver_name) << "the rival leads under the player's name";
    // Taken while the rival leads, so a bonus wrongly granted by name at the line would show as a
    // difference.
    const float bonus = car->bonus;
    cross_finish();
    EXPECT_FLOAT_EQ(car->bonus, bonus) << "no leader bonus for the rival's lead";

    complete(*car);
    complete(*rivals[0]);
    step();
    ASSERT_NE(results(), nullptr);
    EXPECT_EQ(results()->told, 1) << "the rival's entry is not the player's";
    EXPECT_EQ(results()->place, 1);
    EXPECT_EQ(results()->prize, 1000);
    EXPECT_EQ(controller->player_place(), 1);
}

TEST_F(Controller, TwelvePointsThreeLapsFinishPast37) {
    load_with_rivals(0, TestTrack{.points = 12, .laps = 3});
    EXPECT_EQ(controller->total_points, 12);
    // 12 points times 3 laps, plus 1 for the closing pass of the line: 37. Reaching 37 is enough,
    // while 36 is not.
    EXPECT_EQ(controller->finish_threshold(), 37);
    start_racing();
    car->points_passed = 36;
    step();
    EXPECT_EQ(car->was_finish, 0);
    car->pass_point();
    step();
    EXPECT_EQ(car->was_finish, 1);
}

TEST_F(Controller, PlayersFinishStopsTheCarHidesTheHudAndHandsOverTheResult) {
    load_with_rivals(2);
    start_racing();
    // Both rivals are recorded a step earlier, which leaves third place and its prize of 250 to
    // the player.
    complete(*rivals[0]);
    complete(*rivals[1]);
    step();
    car->bonus = 400;
    controller->min = 1;
    controller->sec = 5;
    // One more tick of 0.8 would turn 43.2 into 44, so the 43 expected below also shows that the
    // finishing step adds nothing to the result.
    controller->mil = 43.2f;
    controller->my_time = Vec3(1, 5, 43.2f);
    complete(*car);
    step();
    EXPECT_EQ(car->finish, 1) << "finish_now";
    EXPECT_EQ(e.scene().find("gui"), nullptr) << "the HUD is hidden";
    ASSERT_NE(results(), nullptr);
    EXPECT_EQ(results()->place, 3);
    EXPECT_EQ(results()->prize, 250);
    EXPECT_FLOAT_EQ(results()->bonus, 400);
    EXPECT_EQ(results()->time, Vec3(1, 5, 43)) << "each part rounded down";
    EXPECT_EQ(controller->my_time, Vec3(1, 5, 43));
    const float stopped = controller->mil;
    step(10);
    EXPECT_EQ(controller->mil, stopped) << "the clock stops at the player's finish";
}

TEST_F(Controller, ClockCountsSeventySixStepsPerSecond) {
    load_with_rivals(0);
    step(3);
    step(20);
    EXPECT_EQ(controller->my_time, Vec3(0)) << "not before the start";
    car->start_race_now();
    // A second is 60 units of 0.8, which would be 75 steps, but the rounded sum stays just under
    // 60 and the 76th step completes it. The remainder is then set to 0, so the next second takes
    // 76 steps again.
    step(75);
    EXPECT_EQ(controller->sec, 0);
    EXPECT_LT(controller->mil, 60.0f) << "75 x 0.8 falls just short of 60 in single precision";
    step();
    EXPECT_EQ(controller->sec, 1);
    EXPECT_EQ(controller->mil, 0);
    controller->sec = 59;
    step(76);
    EXPECT_EQ(controller->min, 1);
    EXPECT_EQ(controller->sec, 0);
    controller->min = 99;
    controller->sec = 59;
    step(76);
    EXPECT_EQ(controller->min, 99) << "the minutes stop at 99";
}

TEST_F(Controller, ShakeWindows) {
    load_with_rivals(0);
    step(10);
    controller->cam_quake(Vec3(0.2f, 0.01f, 20));
    EXPECT_FLOAT_EQ(controller->quake_bias, 0.2f);
    step(3);
    controller->cam_quake(Vec3(0.5f, 0.01f, 20));
    EXPECT_LT(controller->quake_bias, 0.2f) << "3 steps later: dropped";
    // The dropped request did not restart the wait: these 3 steps and the 3 before them add up to
    // 6 since the shake that was taken.
    step(3);
    controller->cam_quake(Vec3(0.5f, 0.01f, 20));
    EXPECT_FLOAT_EQ(controller->quake_bias, 0.5f) << "6 steps later: taken";

    step(30);
    // The strength is zeroed first, so finding the request's own strength afterwards can only mean
    // that it was taken.
    auto taken = [this](Vec3 request, bool forced) {
        controller->quake_bias = 0;
        forced ? controller->cam_quake_force(request) : controller->cam_quake(request);
        return controller->quake_bias == request.x;
    };
    EXPECT_FALSE(taken(Vec3(0.7f, 0.01f, 20), true)) << "a forced shake needs 51 quiet steps";
    // 30 + 21 = 51 steps since the last shake taken; the refused request in between does not
    // count.
    step(21);
    EXPECT_TRUE(taken(Vec3(0.7f, 0.01f, 20), true));
    for (int k = 0; k < 49; ++k) {
        step();
        EXPECT_FALSE(taken(Vec3(0.9f, 0.01f, 20), false)) << "ordinary shakes refused, step " << k;
    }
    step();
    EXPECT_TRUE(taken(Vec3(0.9f, 0.01f, 20), false)) << "50 steps after the forced one";

    Log::clear_capture();
    // These steps let the wait after the previous shake run out, so the refusal comes from the
    // zero return value and not from the timing.
    step(10);
    controller->cam_quake(Vec3(0.1f, 0.01f, 0));
    EXPECT_TRUE(Log::contains("refused")) << "a return of 0 would divide by zero";
}

TEST_F(Controller, CameraReturnsToRest) {
    load_with_rivals(0);
    Transform& cam = e.scene().find("real_camera")->transform;
    step(10);
    // A shake of strength 0 moves nothing and just sets the return divisor: 1/20 is 5 %, so an
    // offset of 1 becomes 0.95 and 3 becomes 2.85.
    controller->cam_quake(Vec3(0, 0, 20));
    cam.set_local_position(Vec3(1, 2, 3));
    step();
    EXPECT_NEAR(cam.local_position().x, 0.95f, 1e-5f) << "5 % of the offset per step";
    EXPECT_NEAR(cam.local_position().y, 1.9f, 1e-5f);
    EXPECT_NEAR(cam.local_position().z, 2.85f, 1e-5f);
    controller->cam_quake_force(Vec3(0.3f, 0.1f, 3));
    step(3);
    EXPECT_FLOAT_EQ(controller->quake_bias, 0) << "0.3 fades by 0.1 a step";
}

TEST_F(Controller, TellsTheHudTheLaps) {
    load_with_rivals(0, TestTrack{.laps = 5});
    EXPECT_EQ(hud->max_lap, 5);
}

}  // namespace
