/*
 * Checks that two ways of placing a car on the mini map agree: the HUD's formula with the
 * calibration, and the map's own to_picture. Four tracks are compared along their centre lines,
 * then each map is painted with Cairo and its pixels are read under the road and beside it.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include "content/centre_line.hpp"
#include "content/mini_map.hpp"
#include "content/race_scenes.hpp"
#include "content/track_loader.hpp"

using namespace sl;

namespace {
// Where the HUD draws a car, relative to the map's corner, in units of the
// map's side (H x 0.25): its formula with the calibration.
Vec2 hud_marker(const MiniMapCalibration& c, Vec3 world, float screen_height) {
    const float screen_size = screen_height * MiniMap::screen_factor;
    // The axes are crossed: the world's z moves a marker along the map's x, and the world's x
    // along its y.
    const float mx = screen_size * (c.start_coords.x + world.z * c.scales.x);
    const float my = screen_size * (c.start_coords.y + world.x * c.scales.y);
    // The screen height cancels out, so a car has the same place on the map at 540 and at 1080.
    return Vec2(mx, my) / (screen_height * MiniMap::picture_factor);
}
}  // namespace

TEST(MiniMap, TheHudsFormulaPutsEveryCarWhereThePictureShowsTheRoad) {
    for (int e : {0, 6, 19, 24}) {
        SCOPED_TRACE(e);
        const TrackData t = TrackLoader::load_file(track_file_for("scene" + std::to_string(e)));
        const CentreLine line(t.centre, t.bumps);
        const MiniMap map(line, t.road.width);
        const MiniMapCalibration& c = map.calibration();
        // hud_marker leaves out the flips and rechange, so its result stands only while they have
        // these neutral values.
        EXPECT_EQ(c.flip_x, 1);
        EXPECT_EQ(c.flip_y, 1);
        EXPECT_FALSE(c.rechange);
        for (std::size_t i = 0; i < line.size(); i += 17) {
            const Vec3 p = line.samples()[i];
            for (float h : {540.0f, 1080.0f}) {
                const Vec2 m = hud_marker(c, p, h);
                EXPECT_NEAR(m.x, map.to_picture(p).x, 1e-4f);
                EXPECT_NEAR(m.y, map.to_picture(p).y, 1e-4f);
                EXPECT_GT(m.x, 0.02f);
                EXPECT_LT(m.x, 0.98f);
                EXPECT_GT(m.y, 0.02f);
                EXPECT_LT(m.y, 0.98f);
            }
        }
        // The picture shows the road (bright) under a marker, and not far from it.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, MiniMap::picture_size, MiniMap::picture_size);
        cairo_t* cr = cairo_create(surface);
        map.paint(cr);
        // Cairo may hold drawing back, so the surface is flushed before its memory is read
        // directly.
        cairo_surface_flush(surface);
        const unsigned char* px = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        auto green_at = [&](Vec2 uv) {
            const int x = static_cast<int>(uv.x * MiniMap::picture_size), y = static_cast<int>(uv.y * MiniMap::picture_size);
            // An ARGB32 pixel is one 32-bit word in the machine's byte order; on a little-endian
            // machine byte 1 is green. Rows are stride bytes apart, which can be more than four
            // times the width.
            return px[y * stride + x * 4 + 1];
        };
        const TrackFrame f = line.at(line.length() * 0.4f);
        EXPECT_GT(green_at(map.to_picture(f.position)), 180);
        // Three road widths from the centre line is two and a half beyond the road's edge.
        EXPECT_LT(green_at(map.to_picture(f.position + f.right * (t.road.width * 3))), 120);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
}
