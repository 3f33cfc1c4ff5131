/*
 * Holds the career's track files to the event table and to the pace of the cars. An event number
 * becomes a scene name, then a path, then a TrackData; the tests on size and shape build a
 * CentreLine from that, and road meshes from the line. The tests share constants and loading
 * helpers but no loaded data, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/centre_line.hpp"
#include "content/race_scenes.hpp"
#include "content/road_mesh_builder.hpp"
#include "content/theme_catalog.hpp"
#include "content/track_builder.hpp"
#include "content/track_loader.hpp"

using namespace sl;

namespace {
struct Event {
    int laps, rivals, prize;
};

// The career's event table: laps, rivals and the prize it announces.
const Event kEvents[25] = {
    {3, 5, 0},    {2, 1, 600},  {1, 2, 600},  {3, 5, 1000}, {3, 3, 1500}, {3, 2, 2000}, {1, 5, 2000},
    {2, 5, 2000}, {3, 5, 3000}, {3, 5, 3000}, {4, 1, 3500}, {5, 2, 3500}, {3, 5, 3500}, {1, 1, 2500},
    {3, 2, 3500}, {4, 1, 3500}, {4, 5, 4000}, {2, 5, 4500}, {2, 1, 4500}, {8, 5, 5000}, {4, 1, 5000},
    {3, 1, 5000}, {5, 5, 6000}, {4, 1, 6000}, {6, 5, 6000},
};

TrackData load(int e) { return TrackLoader::load_file(track_file_for("scene" + std::to_string(e))); }

// Keeps event order, so a track's index here is its event number.
std::vector<TrackData> all_tracks() {
    std::vector<TrackData> out;
    for (int e = 0; e < 25; ++e) out.push_back(load(e));
    return out;
}
}  // namespace

TEST(TrackFiles, EveryEventLoadsWithTheCareersLapsRivalsAndPrizes) {
    for (int e = 0; e < 25; ++e) {
        SCOPED_TRACE("scene" + std::to_string(e));
        const TrackData t = load(e);
        EXPECT_EQ(t.laps, kEvents[e].laps);
        EXPECT_EQ(static_cast<int>(t.rivals.size()), kEvents[e].rivals);
        const int p = kEvents[e].prize;
        // Second and third place get a half and a quarter by whole-number division: a prize of
        // 1500 must give 1500, 750, 375 and three zeros.
        EXPECT_EQ(t.prizes, (std::array<int, 6>{p, p / 2, p / 4, 0, 0, 0}));
    }
}

TEST(TrackFiles, TheCareerDrivesAtLeastEightLayoutsInThemesThatFitTheTitles) {
    const auto tracks = all_tracks();
    std::set<std::vector<std::pair<float, float>>> layouts;
    for (const auto& t : tracks) {
        std::vector<std::pair<float, float>> outline;
        // Height is dropped and points are compared exactly and in order, so tracks that differ
        // only in height count as one layout.
        for (const Vec3& p : t.centre) outline.emplace_back(p.x, p.z);
        layouts.insert(outline);
    }
    EXPECT_GE(layouts.size(), 8u);
    EXPECT_EQ(tracks[4].theme, "desert");        // Burning sun
    EXPECT_EQ(tracks[5].theme, "construction");  // Hell Construction
    EXPECT_FALSE(tracks[7].bumps.empty());       // Test of Absorber
    EXPECT_EQ(tracks[19].theme, "lava");         // 8 Laps of Hell
    EXPECT_FALSE(tracks[19].lava.empty());
    EXPECT_EQ(tracks[21].theme, "beach");        // Elite on the beach
    std::set<std::string> themes;
    for (const auto& t : tracks) themes.insert(t.theme);
    EXPECT_GE(themes.size(), 8u);
}

// A lap at the cars' pace (about 0.5 to 0.9 units per step, 76 steps a
// second) should take roughly half a minute to a minute.
TEST(TrackFiles, LapsRampsAndRoadsAreSizedForTheCars) {
    for (int e = 0; e < 25; ++e) {
        SCOPED_TRACE("scene" + std::to_string(e));
        const TrackData t = load(e);
        const CentreLine line(t.centre, t.bumps);
        // These paces come to 68.4 and 41.8 units a second, so the two limits below admit laps
        // from about 1368 to 2926 units.
        const float seconds_at_top = line.length() / (0.9f * 76);
        const float seconds_cruising = line.length() / (0.55f * 76);
        EXPECT_GE(seconds_at_top, 20.0f);
        EXPECT_LE(seconds_cruising, 70.0f);
        EXPECT_LE(line.length() / t.control_points, 30.0f);  // points close enough for the opponents' lanes
        std::size_t triangles = 0;
        for (const Mesh& p : RoadMeshBuilder(line, t.road, *ThemeCatalog::find(t.theme)).build().pieces)
            triangles += p.triangle_count();
        EXPECT_LE(triangles, 50000u);
        // Ramps stand on straight road, clear of the start grid behind the finish line.
        for (const RampSpec& r : t.ramps) {
            const float s = r.at * line.length();
            // The mean bend over four ramp lengths must have a radius above 400; the absolute
            // value makes left and right bends count alike.
            EXPECT_LT(std::abs(line.mean_curvature(s, r.length * 4)), 1.0f / 400.0f) << "ramp at " << r.at;
            EXPECT_GT(s, r.length);
            // The slot's x is added to the lap's length, so a place behind the finish line becomes
            // a distance just short of a full lap.
            EXPECT_LT(s, line.length() + TrackBuilder::grid_slot(TrackBuilder::grid_slots - 1, t.road.width).x - 10);
        }
    }
}

TEST(TrackFiles, TheRoadsFarPiecesMeetWhereTheNearOnesDoWithFewerTriangles) {
    for (int e : {0, 3, 13}) {
        SCOPED_TRACE("scene" + std::to_string(e));
        const TrackData t = load(e);
        const CentreLine line(t.centre, t.bumps);
        const RoadMeshes road = RoadMeshBuilder(line, t.road, *ThemeCatalog::find(t.theme)).build();
        // Stops the test on a mismatch, since the loop uses one index for both lists.
        ASSERT_EQ(road.far_pieces.size(), road.pieces.size());
        for (std::size_t i = 0; i < road.pieces.size(); ++i) {
            const Mesh &near = road.pieces[i], &far = road.far_pieces[i];
            ASSERT_FALSE(far.vertices.empty());
            // The 22 leaves room for short pieces: 400 near triangles allow 322 far ones, while 88
            // near ones allow 88.
            EXPECT_LE(far.triangle_count(), near.triangle_count() * 3 / 4 + 22);
            // The first row starts and the last row ends on the same edges.
            EXPECT_LT(glm::distance(far.vertices.front().position, near.vertices.front().position), 1e-3f);
            // Counted back from the end, because the two models can hold different numbers of
            // vertices.
            const std::size_t nb = near.vertices.size() - 3, fb = far.vertices.size() - 3;
            EXPECT_LT(glm::distance(far.vertices[fb].position, near.vertices[nb].position), 1e-3f);
        }
    }
}
