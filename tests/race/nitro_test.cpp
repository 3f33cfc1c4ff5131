/*
 * Checks the car's nitro charges: how long one lasts, what it does to the speed limits, when it is
 * refused and when it blurs the picture. Some tests call nitro() directly, so that one call is one
 * step of a charge. Others hold the control and let the engine's fixed steps run the car.
 */
#include <gtest/gtest.h>

#include "platform/render/light.hpp"
#include "race_fixture.hpp"

using namespace sl;
using sl::testing_race::RaceFixture;

namespace {

class Nitro : public RaceFixture {
protected:
    bool blurred() {
        // A scene without render settings counts as not blurred.
        RenderSettings* s = RenderSettings::find(e.scene());
        return s && s->motion_blur;
    }
};

TEST_F(Nitro, ChargeRaisesTheLimitsForThreeHundredSteps) {
    store().set_int("lvl_nitro", 3);
    load();
    start_racing();
    step();
    EXPECT_FLOAT_EQ(car->max_speed, car->base_max_speed) << "set by the first racing step";
    EXPECT_FLOAT_EQ(car->acceleration, car->max_acceleration);
    car->nitro(holding({control::nitro}));
    EXPECT_EQ(car->nitro_count, 2);
    EXPECT_EQ(car->nitro_time, 299);
    EXPECT_NEAR(car->max_speed, 0.936f, 1e-5f);
    EXPECT_NEAR(car->acceleration, 0.0063375f, 1e-8f);
    // The call above was the first of the charge's 300 steps. These 299 use up the rest, and it
    // takes one more call to restore the limits.
    for (int k = 0; k < 299; ++k) car->nitro(holding({}));
    EXPECT_EQ(car->nitro_time, 0);
    EXPECT_NEAR(car->max_speed, 0.936f, 1e-5f) << "the last step of the charge";
    car->nitro(holding({}));
    EXPECT_FLOAT_EQ(car->max_speed, car->base_max_speed);
    EXPECT_EQ(car->nitro_count, 2);
}

TEST_F(Nitro, HeldButtonFiresTheNextChargeWhenOneEnds) {
    store().set_int("lvl_nitro", 3);
    load();
    start_racing();
    hold(control::nitro);
    step(1 + 300 * 3 + 10);
    EXPECT_EQ(car->nitro_count, 0);
    EXPECT_EQ(car->nitro_time, 0) << "three charges of 300 steps, then none left";
}

TEST_F(Nitro, NoChargeWhileTheCarBlinksOrAfterTheFinish) {
    store().set_int("lvl_nitro", 3);
    load();
    start_racing();
    // The same held control is offered three times and only the car's state changes, so the count
    // shows which state refused it.
    const held_controls nitro_held = holding({control::nitro});
    car->car_reset_time = 50;
    car->nitro(nitro_held);
    EXPECT_EQ(car->nitro_count, 3) << "blinking before a reset";
    car->car_reset_time = 0;
    car->finish = 1;
    car->nitro(nitro_held);
    EXPECT_EQ(car->nitro_count, 3) << "finished";
    car->finish = 0;
    car->nitro(nitro_held);
    EXPECT_EQ(car->nitro_count, 2) << "racing again";
}

TEST_F(Nitro, MotionBlurWhileBoostingAboveTheTopSpeed) {
    store().set_int("lvl_nitro", 1);
    load();
    start_racing();
    hold(control::nitro);
    step();
    EXPECT_FALSE(blurred()) << "not yet above the top speed";
    cruise(car->base_max_speed + 0.05f);
    step();
    EXPECT_TRUE(blurred());
    EXPECT_EQ(car->one_nitro_ef, 1);
    // By now 302 steps have run with the button held, past the 300 of the only charge, so nothing
    // is left to keep the blur on.
    step(300);
    EXPECT_FALSE(blurred()) << "off when the charge ends";
}

}  // namespace
