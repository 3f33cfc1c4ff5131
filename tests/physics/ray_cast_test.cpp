#include <algorithm>
#include <cmath>
#include <random>
#include <functional>
#include <string>

#include "physics_fixture.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/convex_hull_collider.hpp"

using namespace sl;
using namespace sl::test;

namespace {

TEST_F(PhysicsTest, RayHitsACarPartAndNamesTheCar) {
    road();
    Object& c = car("car", Vec3(0, 0.7f, 0));
    e.run_steps(2);
    // From the side, level with the front wheels' centres.
    const Vec3 wheel_centre = c.transform.position() + Vec3(0.9f, -0.35f, 1.4f);
    const RayHit hit = physics->raycast(wheel_centre + Vec3(10, 0, 0), Vec3(-1, 0, 0), 50);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.object->name(), "wheel");
    EXPECT_EQ(hit.object->parent(), &c);
    EXPECT_EQ(hit.body_object, &c);
    EXPECT_EQ(hit.rigidbody, c.get<RigidBody>());
    EXPECT_EQ(hit.collider, hit.object->get<Collider>());
    EXPECT_NEAR(hit.distance, 10 - 0.35f, 0.01f);
    EXPECT_NEAR(hit.point.x, wheel_centre.x + 0.35f, 0.01f);
    EXPECT_GT(hit.normal.x, 0.99f);
}

TEST_F(PhysicsTest, RayFromInsideACarHitsTheRoadBelow) {
    Object& r = road();
    Object& c = car("car", Vec3(3, 0.7f, 2));
    e.run_steps(2);
    // Straight down from inside the chassis, then from inside a wheel.
    for (Vec3 from : {c.transform.position(), c.transform.position() + Vec3(-0.9f, -0.35f, -1.4f)}) {
        const RayHit hit = sl::physics::raycast(from, Vec3(0, -1, 0), 10);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.object, &r);
        EXPECT_EQ(hit.body_object, &r);
        EXPECT_EQ(hit.rigidbody, nullptr);
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
        EXPECT_NEAR(hit.distance, from.y, 1e-4f);
        EXPECT_GT(hit.normal.y, 0.99f);
    }
}

TEST_F(PhysicsTest, RaysPassThroughTriggersAndSkipInactiveObjects) {
    Object& r = road();
    static_box("gate", Vec3(0, 2, 0), Vec3(4, 1, 4), true);
    Object& lid = static_box("lid", Vec3(0, 4, 0), Vec3(4, 0.2f, 4));
    EXPECT_EQ(physics->raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 20).object, &lid);
    lid.set_active(false);
    e.fixed_step();
    EXPECT_EQ(physics->raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 20).object, &r);
    lid.set_active(true);  // even before the next step
    EXPECT_EQ(physics->raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 20).object, &r);
    e.fixed_step();
    EXPECT_EQ(physics->raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 20).object, &lid);
    EXPECT_FALSE(physics->raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 5));  // too short
}

// Statics deep in a tree follow what scripts do to their parents, also after
// moving to another tree.
TEST_F(PhysicsTest, StaticsFollowChangesAnywhereAboveThem) {
    road();
    Object& track = scene().create("track");
    Object& group = scene().create("group", &track);
    Object& wall = static_box("wall", Vec3(0, 1, 0), Vec3(1, 2, 1));
    wall.transform.set_parent(&group.transform);
    Object& other = scene().create("other");
    e.run_steps(2);
    const auto hits_wall_at = [&](float x) {
        return physics->raycast(Vec3(x, 1, -10), Vec3(0, 0, 1), 20).object == &wall;
    };
    EXPECT_TRUE(hits_wall_at(0));
    track.transform.set_position(Vec3(5, 0, 0));
    e.fixed_step();
    EXPECT_FALSE(hits_wall_at(0));
    EXPECT_TRUE(hits_wall_at(5));
    track.set_active(false);
    e.fixed_step();
    EXPECT_FALSE(hits_wall_at(5));
    track.set_active(true);
    e.fixed_step();
    EXPECT_TRUE(hits_wall_at(5));
    group.transform.set_parent(&other.transform, false);  // same local place under `other` at 0
    e.fixed_step();
    EXPECT_TRUE(hits_wall_at(0));
    other.transform.set_position(Vec3(-5, 0, 0));  // the old tree stays still
    e.fixed_step();
    EXPECT_TRUE(hits_wall_at(-5));
    other.set_active(false);
    e.fixed_step();
    EXPECT_FALSE(hits_wall_at(-5));
}

// Only the branches that change are looked at between steps: a part turning
// every step in one branch hides no move in another, nor a move of a branch
// to another place in the same tree, nor the removal of an object between a
// collider and its root.
TEST_F(PhysicsTest, StaticsFollowChangesBesideAPartThatMovesEveryStep) {
    road();
    Object& track = scene().create("track");
    Object& lamps = scene().create("lamps", &track);
    Object& lamp = scene().create("lamp", &lamps);
    Object& left = scene().create("left", &track);
    Object& right = scene().create("right", &track);
    right.transform.set_local_position(Vec3(20, 0, 0));
    Object& wall = static_box("wall", Vec3(0, 1, 0), Vec3(1, 2, 1));
    wall.transform.set_parent(&left.transform);
    const auto turn_lamp_and_step = [&] {
        lamp.transform.rotate(Vec3(0, 5, 0));
        e.fixed_step();
    };
    const auto hit_at = [&](float x) { return physics->raycast(Vec3(x, 1, -10), Vec3(0, 0, 1), 20).object; };
    turn_lamp_and_step();
    turn_lamp_and_step();
    EXPECT_EQ(hit_at(0), &wall);
    left.transform.set_local_position(Vec3(4, 0, 0));
    turn_lamp_and_step();
    EXPECT_EQ(hit_at(0), nullptr);
    EXPECT_EQ(hit_at(4), &wall);
    wall.transform.set_parent(&right.transform, false);  // same local place, now at 20
    turn_lamp_and_step();
    EXPECT_EQ(hit_at(20), &wall);
    right.transform.set_local_position(Vec3(30, 0, 0));
    turn_lamp_and_step();
    EXPECT_EQ(hit_at(30), &wall);
    left.set_active(false);  // no longer above the wall
    turn_lamp_and_step();
    EXPECT_EQ(hit_at(30), &wall);

    // A collider made under an object already destroyed outlives it as a root.
    Object& holder = scene().create("holder", &track);
    e.fixed_step();
    scene().destroy(holder);
    Object& late = static_box("late", Vec3(0), Vec3(1, 2, 1));
    late.transform.set_parent(&holder.transform, false);
    late.transform.set_local_position(Vec3(0, 1, 0));
    turn_lamp_and_step();
    turn_lamp_and_step();
    EXPECT_EQ(hit_at(0), &late);
    late.transform.set_position(Vec3(-6, 1, 0));
    turn_lamp_and_step();
    EXPECT_EQ(hit_at(-6), &late);
}

// Colliders taken away in any order, some between steps and some in the
// same one, leave the others where they were, and new ones join them.
TEST_F(PhysicsTest, WallsTakenAwayInAnyOrderLeaveTheOthersStanding) {
    std::vector<Object*> walls;
    for (int i = 0; i < 8; ++i) walls.push_back(&static_box("wall", Vec3(i * 4.0f, 1, 0), Vec3(1, 2, 1)));
    e.run_steps(2);
    const auto standing = [&] {
        std::string out;
        for (int i = 0; i < 10; ++i) {
            const RayHit hit = physics->raycast(Vec3(i * 4.0f, 1, -10), Vec3(0, 0, 1), 20);
            out += hit ? (hit.object == (i < 8 ? walls[static_cast<std::size_t>(i)] : walls.back()) ? '#' : '?') : '.';
        }
        return out;
    };
    EXPECT_EQ(standing(), "########..");
    for (int i : {0, 5, 7}) scene().destroy(*walls[static_cast<std::size_t>(i)]);
    e.fixed_step();
    EXPECT_EQ(standing(), ".####.#...");
    for (int i : {6, 1}) scene().destroy(*walls[static_cast<std::size_t>(i)]);
    e.fixed_step();
    walls.push_back(&static_box("late", Vec3(36, 1, 0), Vec3(1, 2, 1)));
    EXPECT_EQ(standing(), "..###....#");  // before the next step too
    scene().destroy(*walls[3]);
    e.fixed_step();
    EXPECT_EQ(standing(), "..#.#....#");
}

// Short and long rays over many still boxes hit the nearest one, also after
// boxes came, went and moved; two boxes in the same place are equally near.
TEST_F(PhysicsTest, RaysMeetTheNearestOfManyStillBoxesAsTheyComeGoAndMove) {
    struct Box {
        Object* object;
        Vec3 at, size;
    };
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<Box> boxes;
    const auto add = [&](Vec3 at, Vec3 size) { boxes.push_back({&static_box("box", at, size), at, size}); };
    for (int i = 0; i < 120; ++i)
        add(Vec3(unit(rng) * 120 - 60, unit(rng) * 3, unit(rng) * 120 - 60),
            Vec3(0.5f + unit(rng) * 6, 0.5f + unit(rng) * 3, 0.5f + unit(rng) * 6));
    add(Vec3(3, 1, 3), Vec3(2, 2, 2));
    add(Vec3(3, 1, 3), Vec3(2, 2, 2));  // the same place as the one before
    // Where a ray from high above enters a box first, by the slabs.
    const auto entry = [](const Box& b, Vec3 from, Vec3 d, float reach) {
        float t0 = 0, t1 = reach;
        for (int a = 0; a < 3; ++a) {
            const float lo = b.at[a] - b.size[a] / 2, hi = b.at[a] + b.size[a] / 2;
            if (d[a] == 0) {
                if (from[a] < lo || from[a] > hi) return -1.0f;
                continue;
            }
            float n = (lo - from[a]) / d[a], f = (hi - from[a]) / d[a];
            if (n > f) std::swap(n, f);
            t0 = std::max(t0, n), t1 = std::min(t1, f);
        }
        return t0 <= t1 ? t0 : -1.0f;
    };
    const auto check = [&](const char* when) {
        e.fixed_step();
        for (int i = 0; i < 400; ++i) {
            const Box& aim = boxes[static_cast<std::size_t>(i) % boxes.size()];
            const Vec3 from(aim.at.x + unit(rng) * 12 - 6, 9, aim.at.z + unit(rng) * 12 - 6);
            const Vec3 d = glm::normalize(aim.at - from);
            const float reach = i % 10 == 0 ? 150.0f : 14.0f;  // some walk the tree
            float nearest = -1;
            for (const Box& b : boxes)
                if (const float t = entry(b, from, d, reach); t >= 0 && (nearest < 0 || t < nearest)) nearest = t;
            const RayHit hit = physics->raycast(from, d, reach);
            ASSERT_EQ(bool(hit), nearest >= 0) << when << ", ray " << i;
            if (!hit) continue;
            EXPECT_NEAR(hit.distance, nearest, 1e-3f) << when << ", ray " << i;
            const auto met = std::find_if(boxes.begin(), boxes.end(), [&](const Box& b) { return b.object == hit.object; });
            ASSERT_NE(met, boxes.end()) << when << ", ray " << i;
            EXPECT_NEAR(entry(*met, from, d, reach), nearest, 1e-3f) << when << ", ray " << i;
        }
    };
    e.run_steps(3);
    check("at first");
    for (int i = 0; i < 30; ++i) {
        scene().destroy(*boxes[static_cast<std::size_t>(i * 3)].object);
        boxes[static_cast<std::size_t>(i * 3)].object = nullptr;
    }
    std::erase_if(boxes, [](const Box& b) { return b.object == nullptr; });
    check("after some went");
    for (int i = 0; i < 20; ++i) {
        Box& b = boxes[static_cast<std::size_t>(i * 2)];
        b.at += Vec3(unit(rng) * 20 - 10, 0, unit(rng) * 20 - 10);
        b.object->transform.set_position(b.at);
    }
    check("after some moved");
    for (int i = 0; i < 15; ++i)
        add(Vec3(unit(rng) * 120 - 60, unit(rng) * 3, unit(rng) * 120 - 60), Vec3(1 + unit(rng) * 4, 1, 1 + unit(rng) * 4));
    check("after some came");
    e.run_steps(3);  // the moved and new ones have settled among the still parts
    check("a few steps later");
}

// Each kind of shape: a ray from inside it ignores it, from outside it hits it.
struct ShapeCase {
    const char* name;
    std::function<void(Object&)> add;
};

class RayContainment : public PhysicsTest, public testing::WithParamInterface<ShapeCase> {};

TEST_P(RayContainment, ShapeContainingTheOriginIsSkipped) {
    Object& r = road();
    Object& o = scene().create("shape");
    o.transform.set_position(Vec3(0, 3, 0));
    o.transform.set_euler_angles(Vec3(0, 30, 90));
    GetParam().add(o);
    const RayHit from_inside = physics->raycast(Vec3(0.1f, 3.1f, 0), Vec3(0, -1, 0), 20);
    ASSERT_TRUE(from_inside);
    EXPECT_EQ(from_inside.object, &r);
    const RayHit from_above = physics->raycast(Vec3(0.1f, 8, 0), Vec3(0, -1, 0), 20);
    ASSERT_TRUE(from_above);
    EXPECT_EQ(from_above.body_object, &o);
}

std::vector<Vec3> cube_corners(float h) {
    std::vector<Vec3> v;
    for (int i = 0; i < 8; ++i) v.emplace_back(i & 1 ? h : -h, i & 2 ? h : -h, i & 4 ? h : -h);
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RayContainment,
    testing::Values(ShapeCase{"box", [](Object& o) { o.add<BoxCollider>(Vec3(1, 1.5f, 1)); }},
                    ShapeCase{"sphere", [](Object& o) { o.add<SphereCollider>(0.6f); }},
                    ShapeCase{"capsule", [](Object& o) { o.add<CapsuleCollider>(0.4f, 2.0f, 0); }},
                    ShapeCase{"hull", [](Object& o) { o.add<ConvexHullCollider>(cube_corners(0.6f)); }},
                    ShapeCase{"scaled_box",
                              [](Object& o) {
                                  o.transform.set_local_scale(Vec3(0.5f, 0.5f, 0.5f));
                                  o.add<BoxCollider>(Vec3(2));
                              }},
                    ShapeCase{"body_child", [](Object& o) {
                                  o.add<RigidBody>().set_kinematic(true);
                                  Object& part = o.scene().create("part", &o);
                                  part.add<SphereCollider>(0.3f, Vec3(0.05f, 0, 0));
                                  o.add<BoxCollider>(Vec3(0.5f));
                              }}),
    [](const testing::TestParamInfo<ShapeCase>& i) { return std::string(i.param.name); });

// One turned cube three ways: a box, a hull and a triangle mesh (Bullet's own
// ray test). Rays from all round, aimed off the centre, meet each at the
// same distance (the hull stands out by its 1 cm margin) and the box and the
// mesh with the same normal; a ray that stops short meets none.
TEST_F(PhysicsTest, BoxHullAndMeshOfOneCubeMeetRaysAlike) {
    const float h = 1.2f;
    const Vec3 turn(20, 35, -50);
    const std::vector<Vec3> corners = cube_corners(h);
    std::vector<std::uint32_t> faces;
    // Each face as two triangles of corner numbers (bit 0: x, 1: y, 2: z).
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            const int bit = 1 << axis, u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3);
            const auto c = [&](int a, int b) { return static_cast<std::uint32_t>((side ? bit : 0) | (a ? u : 0) | (b ? v : 0)); };
            faces.insert(faces.end(), {c(0, 0), c(1, 0), c(1, 1), c(0, 0), c(1, 1), c(0, 1)});
        }
    const auto place = [&](const char* name, float x) -> Object& {
        Object& o = scene().create(name);
        o.transform.set_position(Vec3(x, 0, 0));
        o.transform.set_euler_angles(turn);
        return o;
    };
    Object& box = place("box", -20);
    box.add<BoxCollider>(Vec3(2 * h));
    Object& hull = place("hull", 0);
    hull.add<ConvexHullCollider>(corners);
    Object& mesh = place("mesh", 20);
    mesh.add<MeshCollider>(corners, faces);
    e.fixed_step();
    for (int i = 0; i < 40; ++i) {
        // Directions spread over the sphere (a golden-angle spiral).
        const float y = 1 - (i + 0.5f) / 20.0f, r = std::sqrt(1 - y * y), a = 2.39996f * static_cast<float>(i);
        const Vec3 dir(r * std::cos(a), y, r * std::sin(a));
        const Vec3 off = 0.4f * glm::normalize(glm::cross(dir, Vec3(0.3f, 1, 0.2f)));
        SCOPED_TRACE("ray " + std::to_string(i));
        const auto cast = [&](Object& o, float reach) {
            return physics->raycast(o.transform.position() + off - 6.0f * dir, dir, reach);
        };
        const RayHit b = cast(box, 10), hu = cast(hull, 10), m = cast(mesh, 10);
        ASSERT_TRUE(b && hu && m);
        EXPECT_EQ(b.object, &box);
        EXPECT_EQ(hu.object, &hull);
        EXPECT_EQ(m.object, &mesh);
        EXPECT_NEAR(b.distance, m.distance, 1e-3f);
        EXPECT_LE(hu.distance, m.distance + 1e-3f);
        EXPECT_GE(hu.distance, m.distance - 0.05f);
        EXPECT_GT(glm::dot(b.normal, m.normal), 0.999f);
        EXPECT_GT(glm::dot(b.normal, -dir), 0.0f);
        EXPECT_FALSE(cast(box, b.distance - 0.01f));
        EXPECT_FALSE(cast(hull, hu.distance - 0.01f));
    }
}

TEST_F(PhysicsTest, BadRaysLogAndMissAndScriptsWithoutPhysicsAreTold) {
    road();
    EXPECT_FALSE(physics->raycast(Vec3(0, 5, 0), Vec3(0), 10));
    EXPECT_FALSE(physics->raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), -1));
    EXPECT_FALSE(physics->raycast(Vec3(NAN, 5, 0), Vec3(0, -1, 0), 10));
    EXPECT_EQ(Log::error_count(), 3);
    // An endless ray and a direction that is not unit length both work.
    const RayHit far = physics->raycast(Vec3(0, 5, 0), Vec3(0, -3, 0), INFINITY);
    ASSERT_TRUE(far);
    EXPECT_NEAR(far.distance, 5.0f, 1e-4f);
    EXPECT_EQ(Log::error_count(), 3);
}

}  // namespace
