#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
