/*
 * Checks the needle's angle, the layout of the dial and its behaviour at the rev limit. While
 * car->start_race is 0 the needle follows first_speed; once it is 1 it follows speed plus
 * add_speed, on a different scale. Tests set those car fields, step once to update the dial, and
 * draw when they need the rectangles or matrices.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "hud/speedometer_s.hpp"
#include "hud_fixture.hpp"
#include "platform/gui/gui.hpp"

using namespace sl;

namespace {

class SpeedometerTest : public testing_hud::HudFixture {
protected:
    SpeedometerTest() {
        dial = &e.scene().create("dial").add<speedometer_s>();
        dial->back_image = Texture("dial");
        dial->arrow_image = Texture("needle");
        start_all();
        // Set after the creation steps so that this value is the one in force; the rev limit test
        // compares first_speed with it.
        car->base_max_speed = 0.78f;
    }
    speedometer_s* dial = nullptr;
};

// Both scales start at 45 degrees and treat negative speed as zero. Racing adds 225 per unit, so
// 0.5 + 0.1 gives 45 + 135 = 180; revving adds 255 per unit, so 0.4 gives 45 + 102 = 147.
TEST(SpeedometerAngle, RacingAndRevvingScales) {
    const struct {
        float speed, add_speed, angle;
    } racing[] = {{0, 0, 45}, {-0.3f, 0, 45}, {0.4f, 0, 135}, {0.5f, 0.1f, 180}, {1.2f, 0, 315}};
    for (const auto& c : racing)
        EXPECT_NEAR(speedometer_s::racing_angle(c.speed, c.add_speed), c.angle, 1e-4) << c.speed << " + " << c.add_speed;
    const struct {
        float first_speed, angle;
    } revving[] = {{-0.2f, 45}, {0, 45}, {0.4f, 147}, {0.78f, 243.9f}};
    for (const auto& c : revving) EXPECT_NEAR(speedometer_s::revving_angle(c.first_speed), c.angle, 1e-4) << c.first_speed;
}

TEST_F(SpeedometerTest, DialInTheCornerNeedleHangingFromTheCentre) {
    car->start_race = 1;
    car->speed = 0.4f;
    car->add_speed = 0.1f;
    step();
    EXPECT_FLOAT_EQ(dial->width, 165);
    EXPECT_FLOAT_EQ(dial->x, 1000 - 165 - 10);
    EXPECT_FLOAT_EQ(dial->y, 500 - 165 - 10);
    EXPECT_FLOAT_EQ(dial->arrow_height, 82.5f);
    EXPECT_FLOAT_EQ(dial->arrow_width, 13.75f);
    // The needle starts 10 above the dial's centre, so a short stub reaches past the pivot.
    EXPECT_FLOAT_EQ(dial->arrow_y, 325 + 82.5f - 10);
    EXPECT_NEAR(dial->angle, 157.5f, 1e-4);
    draw();
    ASSERT_EQ(drawn_with("needle").size(), 1u);
    const GuiCommand& needle = *drawn_with("needle")[0];
    // The needle turns clockwise about the dial's centre.
    const float cx = 825 + 82.5f, cy = 325 + 82.5f;
    float px = 0, py = 0;
    // Follows a point 50 below the centre, where an unturned needle points. At 157.5 degrees it
    // ends up left of the centre and above it.
    needle.matrix.apply(cx, cy + 50, px, py);
    const float r = 157.5f * 3.14159265f / 180;
    EXPECT_NEAR(px, cx - 50 * std::sin(r), 1e-2);
    EXPECT_NEAR(py, cy + 50 * std::cos(r), 1e-2);
    // The needle's rotation must not carry over to the dial.
    EXPECT_TRUE(drawn_with("dial")[0]->matrix.is_identity());
}

TEST_F(SpeedometerTest, RevLimitTremblesAndBlushesRedUntilTheStart) {
    car->first_speed = 0.5f;
    step();
    EXPECT_EQ(dial->my_color, (Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(dial->rand, 0);
    car->first_speed = car->base_max_speed;
    // The angle without the tremble, against which the next 30 steps are measured. The tremble
    // varies, so only its bound of 2 is checked.
    const float base = speedometer_s::revving_angle(car->base_max_speed);
    step();
    EXPECT_NEAR(dial->my_color.g, 0.95f, 1e-6) << "a tenth of the way to (1, 0.5, 0.5)";
    for (int k = 0; k < 30; ++k) {
        step();
        EXPECT_LE(std::abs(dial->angle - base), 2.0001f);
        EXPECT_LE(std::abs(dial->rand), 2.0001f);
    }
    // Each step closes a tenth of the gap, so the colour nears 0.5 without reaching it: after 31
    // steps about 0.519, hence the wide tolerance.
    EXPECT_NEAR(dial->my_color.b, 0.5f, 0.03f);
    draw();
    EXPECT_FLOAT_EQ(drawn_with("dial")[0]->rect.x, dial->x + dial->rand) << "the whole dial trembles";
    EXPECT_EQ(drawn_with("needle")[0]->tint, dial->my_color);
    car->start_race = 1;
    car->speed = 0.2f;
    step();
    EXPECT_EQ(dial->my_color, (Color{1, 1, 1, 1})) << "white at once after the start";
    EXPECT_FLOAT_EQ(dial->rand, 0);
}

}  // namespace
