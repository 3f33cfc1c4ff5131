/*
 * Checks control points on two levels: the layout computed from a track's centre line, and the
 * objects that a loaded race scene makes of it. The layout tests need no engine; they read the
 * track files and compare each place with the line it was laid along. The scene tests use the
 * RaceSceneTest fixture and follow each point to its five lane parts, which refer back to it
 * through my_base.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/centre_line.hpp"
#include "content/control_point_layout.hpp"
#include "content/race_scenes.hpp"
#include "content/track_loader.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "race/control_point_part_s.hpp"
#include "race/control_point_s.hpp"
#include "race_scene_fixture.hpp"

using namespace sl;

namespace {
// Leaves the height out, so bumps in the road don't count in the distances. The y of the result is
// the world's z.
Vec2 ground(Vec3 p) { return Vec2(p.x, p.z); }

// Also true for an object without a renderer: it shows that nothing is drawn, not that a mesh is
// there.
bool renderers_hidden(const Object& o) {
    for (const MeshRenderer* r : o.get_all<MeshRenderer>())
        if (r->enabled) return false;
    return true;
}
}  // namespace

// Control points of every track: in driving order, at equal steps along the
// centre line, each line across the road centred on it and square to it.
TEST(ControlPointLayout, PointsAreEvenlySpacedInDrivingOrderWithLinesAcrossTheRoad) {
    for (int e = 0; e < 25; ++e) {
        SCOPED_TRACE("scene" + std::to_string(e));
        const TrackData t = TrackLoader::load_file(track_file_for("scene" + std::to_string(e)));
        const CentreLine line(t.centre, t.bumps);
        const auto points = ControlPointLayout::lay_out(line, t.control_points, t.road.width);
        ASSERT_EQ(static_cast<int>(points.size()), t.control_points);
        ASSERT_LE(points.size(), 200u);
        // The lap is closed, so n points divide it into n steps, not n - 1: ten points on a lap of
        // 1000 would lie 100 apart.
        const float spacing = line.length() / static_cast<float>(points.size());
        EXPECT_NEAR(glm::length(ground(points[0].position) - ground(line.at(0).position)), 0, 1e-3);
        for (std::size_t k = 0; k < points.size(); ++k) {
            const ControlPointPlace& p = points[k];
            // The remainder leads from the last point back to the first, so the step across the
            // start of the lap is tested like the others.
            const ControlPointPlace& next = points[(k + 1) % points.size()];
            EXPECT_EQ(p.index, static_cast<int>(k));
            EXPECT_NEAR(p.s, spacing * static_cast<float>(k), 1e-2f * spacing);
            // The straight distance to the next point is the step along the line (a little less in curves).
            const float chord = glm::length(ground(next.position) - ground(p.position));
            // A chord is never longer than the curve it spans, so the 1% above is slack for
            // rounding and sampling, while the 10% below leaves room for bends.
            EXPECT_LE(chord, spacing * 1.01f);
            EXPECT_GE(chord, spacing * 0.9f);
            // Heading toward the next point: driving order.
            const Vec3 forward = line.at(p.s).forward;
            EXPECT_GT(glm::dot(ground(next.position) - ground(p.position), Vec2(forward.x, forward.z)), 0);
            const Vec3 across = p.ray_end - p.ray_start;
            // The line ends wall_inset short of the road's edge on both sides, hence the width
            // less two insets.
            EXPECT_NEAR(glm::length(across), t.road.width - 2 * ControlPointLayout::wall_inset, 1e-2f);
            EXPECT_NEAR(glm::dot(glm::normalize(across), forward), 0, 1e-3f);
            EXPECT_NEAR(glm::length((p.ray_start + p.ray_end) * 0.5f - p.position), 0, 1e-3f);
            EXPECT_GT(glm::dot(across, line.at(p.s).right), 0);  // start on the left, end on the right
        }
    }
}

// Curvature is one over the radius, and its sign, the side to which the road bends, must not
// matter. The radii close in on the limits: class 1 begins between 200 and 150, and class 2
// between 100 and 69. So 1/100 = 0.01 gives 1, and 1/69, about 0.0145, gives 2.
TEST(ControlPointLayout, TurnFollowsTheCurvature) {
    const float radii[] = {1000, 200, 150, 100, 69, 40};
    const int turns[] = {0, 0, 1, 1, 2, 2};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ControlPointLayout::turn_for_curvature(1.0f / radii[i]), turns[i]) << radii[i];
        EXPECT_EQ(ControlPointLayout::turn_for_curvature(-1.0f / radii[i]), turns[i]) << -radii[i];
    }
}

// An index counts only when it is below the number of points, so 42 is taken with 100 points and
// gives -1 with 10. A letter or a decimal point in the tail, or another prefix, gives -1 too. The
// tail 1234 is refused even with 2000 points, so being below the count is not enough for four
// digits.
TEST(ControlPointName, TheIndexComesFromAnAllDigitTailBelowThePointCount) {
    struct Case {
        const char* name;
        int points, expected;
    };
    const Case cases[] = {
        {"control_point_7", 10, 7},     {"control_point_42", 100, 42}, {"control_point_199", 200, 199},
        {"control_point_0", 1, 0},      {"control_point_42", 10, -1},  {"control_point_x7", 100, -1},
        {"control_point_4.5", 100, -1}, {"point_7", 10, -1},           {"control_point_1234", 2000, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(control_point_s::index_from_name(c.name, c.points), c.expected) << c.name;
}

TEST_F(RaceSceneTest, EachControlPointLaysFiveTaggedLanePartsAndHidesItsMarkers) {
    ASSERT_TRUE(engine().load_scene_now("scene5"));
    const auto points = scene().find_all_with_tag("tag_control_point");
    const TrackData t = TrackLoader::load_file(track_file_for("scene5"));
    ASSERT_EQ(static_cast<int>(points.size()), t.control_points);
    // lanes[n] holds the parts with tag number n + 1. The checks rely on the tag search returning
    // parts in the order of the points, so that lanes[n][k] belongs to points[k].
    std::vector<std::vector<Object*>> lanes;
    for (int n = 1; n <= 5; ++n) lanes.push_back(scene().find_all_with_tag("tag_control_point" + std::to_string(n)));
    for (const auto& lane : lanes) ASSERT_EQ(lane.size(), points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        const Object& point = *points[k];
        const auto* cp = point.get<control_point_s>();
        ASSERT_NE(cp, nullptr);
        EXPECT_EQ(cp->index, static_cast<int>(k));
        const auto* trigger = point.get<BoxCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->is_trigger());
        const Vec3 a = cp->ray_start->transform.position(), b = cp->ray_end->transform.position();
        EXPECT_TRUE(renderers_hidden(*cp->ray_start) && renderers_hidden(*cp->ray_end) && renderers_hidden(*cp->arrow));
        for (int n = 0; n < 5; ++n) {
            const Object& part = *lanes[n][k];
            const auto* ps = part.get<control_point_part_s>();
            ASSERT_NE(ps, nullptr);
            EXPECT_EQ(ps->index, cp->index);
            EXPECT_EQ(ps->turn, cp->turn);
            EXPECT_EQ(ps->my_base.get(), &point);
            // The parts are siblings of their point, not children, so they are tied to it by
            // my_base and not by the object tree.
            EXPECT_EQ(part.parent(), point.parent());
            EXPECT_TRUE(renderers_hidden(part));
            const Vec3 at = part.transform.position();
            // Five parts make four steps of a quarter: n = 0 lies on ray_start, n = 2 in the
            // middle and n = 4 on ray_end.
            const Vec2 want = ground(a) + (ground(b) - ground(a)) * (0.25f * static_cast<float>(n));
            EXPECT_NEAR(glm::length(ground(at) - want), 0, 1e-3f);
            // The height is compared with the point itself, not with the ends of the ray.
            EXPECT_NEAR(at.y, point.transform.position().y, 1e-4f);
        }
    }
}

TEST_F(RaceSceneTest, ANameThatGivesNoIndexKeepsTheIndexAndIsLogged) {
    ASSERT_TRUE(engine().load_scene_now("scene7"));
    // The layout test allows at most 200 points on a track, so 999 can't be an index on this one.
    Object& point = scene().create("control_point_999");
    point.set_tag("tag_control_point");
    auto& cp = point.add<control_point_s>();
    // Set beforehand, so that the check after the step can tell a kept index from one that was
    // reset or read from the name.
    cp.index = 3;
    cp.get_index_from_name = true;
    // This point doesn't come from the track's layout, so the test fills in what the script works
    // with, borrowing the two ray ends from the loaded scene.
    cp.control_point_part = Template("control_point_part");
    cp.ray_start = scene().find("ray_start");
    cp.ray_end = scene().find("ray_end");
    engine().run_steps(1);
    EXPECT_EQ(cp.index, 3);
    EXPECT_TRUE(Log::contains("control point \"control_point_999\": the name gives no index below"));
}
