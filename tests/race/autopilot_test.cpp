#include <string>

#include "content/car_body_style.hpp"
#include "content/enemy_settings.hpp"
#include "content/track_data.hpp"
#include "opponents/enemy_s.hpp"
#include "race/autopilot_s.hpp"
#include "race_fixture.hpp"

using namespace sl;
using sl::testing_race::RaceFixture;
using sl::testing_race::TestTrack;

namespace {

// The bot drives the player's car up the line of control points (x = 0, one
// every 40 units along +z). A rival that has finished stands on that line
// ahead of it, coasted to a stop, its nose against a short block that keeps
// it from being shoved along (in a race it gives way to no push either).
class AutopilotTest : public RaceFixture, public ::testing::WithParamInterface<float> {
protected:
    void load_with_rival_at(float z) {
        TestTrack t;
        t.extra = [z](Scene& s) {
            s.find("control_points")->transform.set_position(Vec3(0, 1, 0));
            s.create("autopilot").add<autopilot_s>();
            Object& car = CarBuilder::rival_car(s, "enemy_car", 0, 1);
            car.transform.set_position(Vec3(0, CarBuilder::ride_height(CarBodyCatalog::rival(0)), z));
            RivalSpec spec;
            spec.driver = "Bob";
            spec.settings = {{"max_car_speed", 1.0}, {"acceleration", 0.005}, {"speed_correction", 0.2}};
            enemy_settings::attach(car, spec, "test.json", 0);
            Object& block = s.create("block");
            block.add<BoxCollider>(Vec3(3, 2, 1));
            block.transform.set_position(Vec3(0, 1, z + 3));
        };
        load(t);
        rival = e.scene().find("enemy_car")->get<enemy_s>();
        ASSERT_NE(rival, nullptr);
        start_racing();
        car->current_point = 1;
        rival->start_race = 1;
        rival->was_finish = 1;
        rival->speed = 0;
        rival->my_armor = 1e9f;  // the bot's shots must not clear the way
    }

    enemy_s* rival = nullptr;
};

TEST_P(AutopilotTest, GoesRoundACarStandingOnTheLine) {
    load_with_rival_at(GetParam());
    const Vec3 stands = rival->transform().position();
    int steps = 0;
    while (steps < 1500 && car->transform().position().z < stands.z + 10) {
        step();
        ++steps;
    }
    EXPECT_GT(car->transform().position().z, stands.z + 10) << "still behind it after " << steps << " steps";
    // It went round, not through or over: the rival is still there.
    EXPECT_LT(glm::distance(rival->transform().position(), stands), 2.0f);
}

// Far enough ahead to see it coming, and right against the car's nose.
INSTANTIATE_TEST_SUITE_P(Gaps, AutopilotTest, ::testing::Values(30.0f, 4.6f));

}  // namespace
