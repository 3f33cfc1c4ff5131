/*
 * Draws a track's map to a PNG and checks the picture by its pixels. One path writes the file and
 * reads it back with cairo; the other loads the same track, works out where its ramp, barrels and
 * road lie in the world, and maps those places to pixels. The two must agree on colour. A missing
 * track must be refused without leaving a picture behind.
 */
#include <gtest/gtest.h>

#include <cairo.h>
#include <array>
#include <filesystem>
#include <string>

#include "content/centre_line.hpp"
#include "content/mini_map.hpp"
#include "content/race_scenes.hpp"
#include "content/track_loader.hpp"
#include "content/track_map_picture.hpp"
#include "content/track_objects_builder.hpp"
#include "platform/core/scene_registry.hpp"

using namespace sl;
namespace fs = std::filesystem;

TEST(TrackMapPicture, DrawsTheLayoutWithItsRampAndBarrelsMarked) {
    const std::string track = track_file_for("scene0");
    const fs::path png = fs::temp_directory_path() / "sl_track_map_test.png";
    TrackMapPicture::write(track, png.string());
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    // A failed read still returns a surface, but one without pixels, so the test must stop here.
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(s), TrackMapPicture::width);
    EXPECT_EQ(cairo_image_surface_get_height(s), TrackMapPicture::height);

    // The ramp shows orange and a barrel yellow where the track file puts them, the road light grey.
    const TrackData t = TrackLoader::load_file(track);
    ASSERT_FALSE(t.ramps.empty());
    const CentreLine line(t.centre, t.bumps);
    const MiniMap map(line, t.road.width);
    // The pixels belong to the surface, which therefore has to outlive the last colour check.
    const unsigned char* px = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    auto rgb_at = [&](Vec3 world) {
        // Both axes are scaled by the width, so the map is square and the header's rows are added
        // to y afterwards.
        const Vec2 p = map.to_picture(world) * static_cast<float>(TrackMapPicture::width);
        const unsigned char* q = px + (static_cast<int>(p.y) + TrackMapPicture::header) * stride + static_cast<int>(p.x) * 4;
        // On a little-endian machine the four bytes of a pixel run blue, green, red, then the
        // unused or alpha byte.
        return std::array<int, 3>{q[2], q[1], q[0]};
    };
    const TrackObjectsBuilder objects(t, line);
    const auto ramp = rgb_at(objects.on_road(t.ramps[0].at, t.ramps[0].offset));
    EXPECT_GT(ramp[0], 200);
    // Green tells the ramp from the barrel: below 180 here, above 190 there.
    EXPECT_LT(ramp[1], 180);
    EXPECT_LT(ramp[2], 80);
    const auto barrel = rgb_at(objects.barrel_spots().at(0).first);
    EXPECT_GT(barrel[0], 200);
    EXPECT_GT(barrel[1], 190);
    EXPECT_LT(barrel[2], 80);
    const auto road = rgb_at(line.at(line.length() * 0.4f).position);
    // High blue sets the grey road apart from both markers, whose blue stays below 80.
    EXPECT_GT(road[2], 180);
    cairo_surface_destroy(s);
    fs::remove(png);
}

TEST(TrackMapPicture, RefusesAMissingTrackFileNamingIt) {
    const fs::path png = fs::temp_directory_path() / "sl_track_map_missing.png";
    try {
        TrackMapPicture::write("/nonexistent/scene99.json", png.string());
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), "/nonexistent/scene99.json: no such file");
    }
    // The refusal must come before any output is written.
    EXPECT_FALSE(fs::exists(png));
}
