#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/car_body_style.hpp"
#include "platform/physics/rigid_body.hpp"
#include "race_fixture.hpp"

using namespace sl;
using sl::testing_race::RaceFixture;
using sl::testing_race::TestTrack;

namespace {

class Upright : public RaceFixture {
protected:
    // Degrees between the car's up axis and the vertical.
    float tilt() const { return std::acos(std::clamp(car->transform().up().y, -1.0f, 1.0f)) * 57.2957795f; }

    // Full throttle at full lock for `steps`; the largest tilt and height seen.
    std::pair<float, float> circle(int steps) {
        start_racing();
        hold(control::accelerate);
        hold(control::left);
        float most = 0, highest = 0;
        for (int k = 0; k < steps; ++k) {
            step();
            most = std::max(most, tilt());
            highest = std::max(highest, car->transform().position().y);
        }
        return {most, highest};
    }
};

TEST_F(Upright, FullLockOnAFlatRoadKeepsTheCarOnItsWheels) {
    for (const float piece : {0.0f, 80.0f}) {
        SCOPED_TRACE(piece == 0 ? "one road mesh" : "road in 80-unit pieces");
        TestTrack t;
        t.road_piece = piece;
        t.scene = piece == 0 ? "one_mesh" : "pieces";
        load(t);
        const auto [tilt, height] = circle(3000);
        EXPECT_LT(tilt, 5.0f);
        EXPECT_LT(height, 1.5f) << "the car stays on the road";
        EXPECT_GT(car->speed, 0.5f) << "it was driving";
    }
}

}  // namespace

namespace {

// Every player body laid on its roof on a flat road settles where the probe
// along its up axis reaches the road, so the stuck check puts it back.
TEST_F(Upright, EveryBodyOnItsRoofIsFoundByTheUpProbeAndPutBack) {
    for (int body = 0; body < CarBodyCatalog::player_bodies; ++body) {
        SCOPED_TRACE("body " + std::to_string(body));
        store().set_int("car_number", body);
        TestTrack t;
        t.scene = "roof" + std::to_string(body);
        load(t);
        start_racing();
        Transform& car_t = car->transform();
        car_t.set_position(Vec3(0, 3, 0));
        car_t.set_rotation(rot::euler(0, 0, 180));
        car->object().get<RigidBody>()->stop();
        step(60);
        EXPECT_GT(tilt(), 170.0f) << "it lies on its roof";
        const float rest = car_t.position().y;
        EXPECT_LT(rest, 1.5f - 0.2f) << "the probe reaches the road with room to spare";
        ASSERT_GT(car->car_reset_time, 0) << "the up probe finds the road";
        const int counted = car->car_reset_time;
        step(200 - counted);
        EXPECT_EQ(car->car_reset_time, 200) << "counted on every step it lay there";
        step();
        EXPECT_EQ(car->car_reset_time, 0) << "put back on the step after";
        EXPECT_LT(tilt(), 1.0f) << "on its wheels";
    }
}

}  // namespace
