/*
 * Checks that the mini map turns world positions into marks at the right place on the map picture.
 * Positions are recomputed on every third step and kept in between, while draw() turns the stored
 * values into rectangles, so tests place the cars, step three times, then draw. Scaling and
 * mirroring show up in the GUI matrix, which is why some checks compare plain rectangles and
 * others apply the matrix first.
 */
#include <gtest/gtest.h>

#include "content/centre_line.hpp"
#include "content/mini_map.hpp"
#include "content/race_gauges.hpp"
#include "hud/mini_map_s.hpp"
#include "hud_fixture.hpp"
#include "platform/gui/gui.hpp"

using namespace sl;

namespace {

// The rival has only the enemy tag and a position, no script: that is enough for the map to mark
// it. The offsets and scales differ per axis so that a mix-up of the two would show.
class MiniMapTest : public testing_hud::HudFixture {
protected:
    MiniMapTest() {
        rival = &e.scene().create("rival");
        rival->set_tag("tag_enemy");
        map = &e.scene().create("map").add<mini_map_s>();
        map->curr_map = Texture("map");
        map->enemy_image = Texture("enemy");
        map->player_image = Texture("player");
        map->map_x = map->map_y = 0.02f;
        map->start_coords = Vec2(10, 20);
        map->scales = Vec2(0.5f, 0.25f);
    }
    void place(Object& o, Vec3 p) { o.transform.set_position(p); }
    // The centre of a mark as drawn, before the GUI matrix.
    static Vec2 centre(const GuiCommand& c) { return Vec2(c.rect.x + c.rect.width / 2, c.rect.y + c.rect.height / 2); }

    Object* rival = nullptr;
    mini_map_s* map = nullptr;
};

// World z runs along the map's x and world x along its y; the height is ignored. For the player at
// (40, 3, 100) this gives 1.15 * (10 + 50) = 69 and 1.15 * (20 + 10) = 34.5.
TEST_F(MiniMapTest, KnownPointLandsWhereTheFormulaSaysEveryThirdStep) {
    start_all();
    place(*car_object, Vec3(40, 3, 100));
    place(*rival, Vec3(-8, 0, 60));
    step(2);
    EXPECT_FLOAT_EQ(map->enemy_width, 0) << "nothing computed before the third step";
    step();
    // H = 500: screen_size 1.15, map at (10, 10), 125 square, marks 5 wide.
    EXPECT_NEAR(map->player_coord.x, 1.15f * (10 + 100 * 0.5f), 1e-3);
    EXPECT_NEAR(map->player_coord.y, 1.15f * (20 + 40 * 0.25f), 1e-3);
    EXPECT_NEAR(map->enemy_coord[0].x, 1.15f * (10 + 60 * 0.5f), 1e-3);
    EXPECT_NEAR(map->enemy_coord[0].y, 1.15f * (20 - 8 * 0.25f), 1e-3);
    draw();
    ASSERT_EQ(drawn_with("player").size(), 1u);
    const GuiCommand& mark = *drawn_with("player")[0];
    EXPECT_FLOAT_EQ(mark.rect.width, 5);
    // A mark is centred on its coordinate, measured from the map corner at (10, 10).
    EXPECT_NEAR(centre(mark).x, 10 + 69, 1e-3);
    EXPECT_NEAR(centre(mark).y, 10 + 34.5f, 1e-3);
    EXPECT_FLOAT_EQ(drawn_with("map")[0]->rect.width, 125);

    // Two steps after a recompute the old value must still stand; the third brings 1.15 * 10 =
    // 11.5, the start offset alone.
    place(*car_object, Vec3(0, 0, 0));
    step(2);
    EXPECT_NEAR(map->player_coord.x, 69, 1e-3) << "kept between recomputes";
    step();
    EXPECT_NEAR(map->player_coord.x, 11.5f, 1e-3);
}

TEST_F(MiniMapTest, ScaleAndFlipAboutTheMapCornerAndSwappedAxes) {
    // Set before start_all(), so the creation step already sees both values.
    map->global_size = 2;
    map->flip_x = -1;
    start_all();
    place(*car_object, Vec3(40, 0, 100));
    step(3);
    draw();
    const GuiCommand& back = *drawn_with("map")[0];
    const GuiCommand& mark = *drawn_with("player")[0];
    float px = 0, py = 0;
    back.matrix.apply(10 + 125, 10 + 125, px, py);
    EXPECT_NEAR(px, 10 + 62.5f, 1e-3) << "half size for a global size of 2";
    EXPECT_NEAR(py, 10 + 62.5f, 1e-3);
    mark.matrix.apply(10 + 69, 10 + 34.5f, px, py);
    // The mark's 69 is halved to 34.5 and mirrored about the corner. The picture itself is halved
    // but not mirrored, as the check on back shows.
    EXPECT_NEAR(px, 10 - 34.5f, 1e-3) << "marks mirrored left of the corner";
    EXPECT_NEAR(py, 10 + 17.25f, 1e-3);

    // No step runs between this and the next draw, so the swap has to happen while drawing, from
    // the same stored coordinates.
    map->rechange = 1;
    draw();
    const Vec2 swapped = centre(*drawn_with("player")[0]);
    EXPECT_NEAR(swapped.x, 10 + 34.5f, 1e-3);
    EXPECT_NEAR(swapped.y, 10 + 69, 1e-3);
}

TEST_F(MiniMapTest, TrackCalibrationPutsCarsOnTheirPlaceOfThePicture) {
    // An oval; the map picture of the content and the HUD's formula must agree.
    const CentreLine line({{0, 0, 0}, {60, 0, 40}, {60, 0, 160}, {0, 0, 200}, {-60, 0, 160}, {-60, 0, 40}});
    const MiniMap picture(line, 20);
    // The calibration takes the place of the hand-set offsets and scales from the constructor.
    set_track_map(*map, "map", picture.calibration());
    start_all();
    for (std::size_t i : {std::size_t(0), line.size() / 3, line.size() / 2}) {
        const Vec3 p = line.samples()[i];
        place(*car_object, p);
        // Three steps always include one recompute, so each sample is drawn from its own position.
        step(3);
        draw();
        const GuiCommand& back = *drawn_with("map")[0];
        const Vec2 uv = picture.to_picture(p);
        // to_picture() gives fractions of the picture, which are stretched over the drawn
        // rectangle to get the expected pixel.
        const Vec2 expected(back.rect.x + uv.x * back.rect.width, back.rect.y + uv.y * back.rect.height);
        const Vec2 got = centre(*drawn_with("player")[0]);
        EXPECT_NEAR(got.x, expected.x, 0.01f) << "sample " << i;
        EXPECT_NEAR(got.y, expected.y, 0.01f) << "sample " << i;
    }
}

TEST_F(MiniMapTest, CalibrationTrailSamplesTheFirstRivalEvery20Steps) {
    map->map_correction = 1;
    start_all();
    place(*rival, Vec3(5, 0, 7));
    step(19);
    EXPECT_EQ(map->test_coord, 0);
    step();
    ASSERT_EQ(map->test_coord, 1);
    EXPECT_EQ(map->enemy_coord_test[0], Vec2(7, 5)) << "raw (z, x)";
    draw();
    // One mark for the rival plus the whole trail: every trail entry is drawn, although only one
    // has been sampled so far.
    EXPECT_EQ(drawn_with("enemy").size(), 1u + mini_map_s::trail_samples);
    map->test_coord = mini_map_s::trail_limit;
    // Long enough for two more samples, neither of which may push the index past the limit.
    step(40);
    EXPECT_EQ(map->test_coord, mini_map_s::trail_limit) << "at most 990 samples";
}

TEST_F(MiniMapTest, UnusableScaleIsReportedAndDrawsNothing) {
    map->global_size = 0;
    // Called directly because start_all() would also clear the captured log, and with it the
    // message checked next.
    e.scene().flush_start();
    EXPECT_TRUE(Log::contains("global_size"));
    step(3);
    draw();
    EXPECT_TRUE(drawn_with("map").empty());
}

}  // namespace
