/*
 * Checks how physics bodies are put together and how their settings act on motion. Most tests
 * build a few objects in the fixture's world, run a known number of fixed steps and compare
 * positions, velocities or ray hits with values worked out by hand from the step length. The rest
 * cover wrong input, an engine without a physics system and scene changes, where the number of
 * logged errors or the objects that remain are the result.
 */
#include <cmath>

#include "physics_fixture.hpp"
#include "platform/core/templates.hpp"
#include "platform/physics/convex_hull_collider.hpp"

using namespace sl;
using namespace sl::test;

namespace {

// Length of one fixed step, used to work out expected values. The speed 7.6 in the tests below is
// chosen to suit it: ten steps at 7.6 cover 1.0 unit, so dt is about 0.0132.
constexpr float dt = static_cast<float>(GameTime::fixed_delta);

TEST_F(PhysicsTest, CollidersJoinTheNearestBodyWhateverOrderTheyCome) {
    road();
    // A template that adds the body after its children's colliders, and one
    // more part below a part.
    e.templates().add("kart", [](Object& root) {
        // Seen from above, the gun hides the hull at the centre: the hull's top is 0.25 over the
        // kart's origin, the gun's is 0.5 + 0.25 = 0.75. With the kart at y = 0.25 a ray downwards
        // meets the gun at y = 1, two levels below the object that holds the body.
        Scene& s = root.scene();
        Object& hull = s.create("hull", &root);
        hull.add<BoxCollider>(Vec3(2, 0.5f, 3));
        root.add<RigidBody>(50.0f);
        Object& gun = s.create("gun", &hull);
        gun.transform.set_local_position(Vec3(0, 0.5f, 0));
        gun.add<SphereCollider>(0.25f);
    });
    Object& kart = *scene().instantiate(Template("kart"), Vec3(0, 0.25f, 0), rot::identity());
    e.run_steps(3);
    RayHit hit = physics->raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.object->name(), "gun");
    EXPECT_EQ(hit.body_object, &kart);

    // A part added later, and a static crate moved onto the kart.
    Object& flag = scene().create("flag", &kart);
    flag.transform.set_local_position(Vec3(0.8f, 0.5f, 1));
    flag.add<BoxCollider>(Vec3(0.2f));
    // Sunk into the hull on purpose: the crate spans y 0.35 to 0.65 and the hull ends at 0.5, so a
    // ray from above meets the crate first. With no body above it, the crate is reported as its
    // own body object.
    Object& crate = static_box("crate", Vec3(-0.8f, 0.5f, -1), Vec3(0.3f));
    e.fixed_step();
    EXPECT_EQ(physics->raycast(Vec3(0.8f, 5, 1), Vec3(0, -1, 0), 10).body_object, &kart);
    EXPECT_EQ(physics->raycast(Vec3(-0.8f, 5, -1), Vec3(0, -1, 0), 10).body_object, &crate);
    // Only the parent changes here, and the crate keeps its place in the world. One step later its
    // collider must belong to the kart's body.
    crate.transform.set_parent(&kart.transform);
    e.fixed_step();
    EXPECT_EQ(physics->raycast(Vec3(-0.8f, 5, -1), Vec3(0, -1, 0), 10).body_object, &kart);
    EXPECT_EQ(crate.get<Collider>()->attached_rigidbody(), kart.get<RigidBody>());

    // The whole kart moves as one.
    kart.get<RigidBody>()->set_velocity(Vec3(0, 0, 7.6f));
    e.run_steps(10);
    // The ray follows the kart's actual z, so the test does not depend on how far friction let it
    // slide. The expected height is the crate's top, 0.5 + 0.15 = 0.65, which shows that the crate
    // travelled along.
    EXPECT_NEAR(physics->raycast(Vec3(-0.8f, 5, kart.transform.position().z - 1), Vec3(0, -1, 0), 10).point.y, 0.65f,
                0.02f);
}

TEST_F(PhysicsTest, ReachCoversEveryPartOfTheBodyAsSoonAsItIsThere) {
    road();
    Object& kart = scene().create("kart");
    kart.transform.set_position(Vec3(0, 2, 0));
    kart.add<BoxCollider>(Vec3(2, 0.5f, 3));
    RigidBody& body = kart.add<RigidBody>(50.0f);
    // The far corner (1, 0.25, 1.5), give or take the collision margin.
    EXPECT_NEAR(body.reach(), std::sqrt(1 + 0.0625f + 2.25f), 0.1f);

    // A part added between steps counts at once, as it would for a ray.
    Object& aerial = scene().create("aerial", &kart);
    aerial.transform.set_local_position(Vec3(0, 0, -5));
    aerial.add<SphereCollider>(0.5f);
    // The expected value is the corner of a box around both parts: x = 1 from the hull, y = 0.5
    // and z = 5 + 0.5 from the sphere, about 5.61 in all. The hull alone gave about 1.82.
    EXPECT_NEAR(body.reach(), std::sqrt(1 + 0.25f + 5.5f * 5.5f), 0.1f);

    Object& loose = scene().create("loose");
    // A body without colliders reports an infinite reach, not zero, so code that compares
    // distances with it must expect infinity.
    EXPECT_TRUE(std::isinf(loose.add<RigidBody>().reach()));  // nothing solid on it
}

TEST_F(PhysicsTest, BodyAddedUnderExistingCollidersCarriesThem) {
    road();
    Object& crate = static_box("crate", Vec3(0, 3, 0), Vec3(1));
    e.run_steps(5);
    EXPECT_NEAR(crate.transform.position().y, 3.0f, 1e-6f);  // static: it floats
    // The body arrives after the collider has already been static for five steps. It must take
    // that collider over, otherwise the crate would stay at 3 or fall through the road instead of
    // resting at half its height.
    crate.add<RigidBody>();
    e.run_steps(120);
    EXPECT_NEAR(crate.transform.position().y, 0.5f, 0.02f);
}

// One force mode with the x velocity expected right after the call and again after one step. Force
// and acceleration wait for the step, while impulse and velocity_change act at once.
struct ForceCase {
    ForceMode mode;
    float velocity_at_once;
    float velocity_after_step;
};

class ForceModes : public PhysicsTest, public testing::WithParamInterface<ForceCase> {};

// Gravity is off, so the push of 4 on a mass of 2 is all that changes the velocity. The mass
// divides it for force (4 / 2 * dt) and impulse (4 / 2 = 2), but not for acceleration (4 * dt) or
// velocity_change (4).
TEST_P(ForceModes, AddForceChangesVelocityAsItsModeSays) {
    Object& o = box_body("probe", Vec3(0, 50, 0), Vec3(1), 2.0f);
    RigidBody& rb = *o.get<RigidBody>();
    rb.set_use_gravity(false);
    rb.set_angular_drag(0);
    rb.add_force(Vec3(4, 0, 0), GetParam().mode);
    EXPECT_FLOAT_EQ(rb.velocity().x, GetParam().velocity_at_once);
    e.fixed_step();
    EXPECT_NEAR(rb.velocity().x, GetParam().velocity_after_step, 1e-5f);
    e.fixed_step();  // forces last one step only
    EXPECT_NEAR(rb.velocity().x, GetParam().velocity_after_step, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         testing::Values(ForceCase{ForceMode::force, 0, 4 / 2.0f * dt},
                                         ForceCase{ForceMode::acceleration, 0, 4 * dt},
                                         ForceCase{ForceMode::impulse, 2, 2},
                                         ForceCase{ForceMode::velocity_change, 4, 4}));

TEST_F(PhysicsTest, ConstraintsFreezeAxesUntilReleased) {
    Object& o = box_body("probe", Vec3(0, 50, 0));
    RigidBody& rb = *o.get<RigidBody>();
    rb.set_use_gravity(false);
    rb.set_constraints(Freeze::position_x | Freeze::rotation);
    // The same speed is given on both axes, so the frozen x stays at 0 while the free z covers 7.6
    // * 10 * dt = 1.
    rb.set_velocity(Vec3(7.6f, 0, 7.6f));
    rb.set_angular_velocity(Vec3(1, 2, 3));
    e.run_steps(10);
    EXPECT_NEAR(o.transform.position().x, 0.0f, 1e-6f);
    EXPECT_NEAR(o.transform.position().z, 1.0f, 1e-4f);
    EXPECT_LT(rot::angle_between(o.transform.rotation(), rot::identity()), 1e-3f);
    rb.release_all();
    rb.set_velocity(Vec3(7.6f, 0, 0));
    rb.set_angular_velocity(Vec3(0, 1, 0));
    e.run_steps(10);
    EXPECT_NEAR(o.transform.position().x, 1.0f, 1e-4f);
    // Angles are in degrees: 1 radian per second for ten steps is about 7.5, and the limit of 5
    // leaves room for angular drag.
    EXPECT_GT(rot::angle_between(o.transform.rotation(), rot::identity()), 5.0f);
}

TEST_F(PhysicsTest, DragGravityAndKeptVerticalVelocity) {
    physics->set_gravity(Vec3(0, -20, 0));
    Object& slow = box_body("slow", Vec3(0, 100, 0));
    slow.get<RigidBody>()->set_use_gravity(false);
    slow.get<RigidBody>()->set_drag(2);
    slow.get<RigidBody>()->set_velocity(Vec3(10, 0, 0));
    // One falls freely; the other is driven sideways and given extra
    // downward velocity each step, as the game's own gravity does.
    Object& free_fall = box_body("free", Vec3(10, 100, 0));
    Object& driven = box_body("driven", Vec3(20, 100, 0));
    driven.add<Driver>().per_step = Vec3(0.5f, 0, 0);
    // The first of 20 steps runs without the extra push, so the driven body gets 19 pushes of 1 on
    // top of gravity. That gives -20 * 20 * dt - 19, about -24.3, against about -5.3 for the free
    // one.
    e.run_steps(1);
    for (int i = 0; i < 19; ++i) {
        driven.get<RigidBody>()->add_force(Vec3(0, -1, 0), ForceMode::velocity_change);
        e.fixed_step();
    }
    // Drag scales the velocity by 1 - drag * dt in each step, so 10 falls to about 5.9 after 20
    // steps.
    EXPECT_NEAR(slow.get<RigidBody>()->velocity().x, 10 * std::pow(1 - 2 * dt, 20.0f), 1e-3f);
    EXPECT_NEAR(free_fall.get<RigidBody>()->velocity().y, -20 * 20 * dt, 1e-3f);
    EXPECT_NEAR(driven.get<RigidBody>()->velocity().y, -20 * 20 * dt - 19, 1e-3f);
    // Twenty drives of 0.5 from x = 20. The sideways drive must not wipe out the falling speed
    // built up between steps.
    EXPECT_NEAR(driven.transform.position().x, 30.0f, 1e-3f);
    EXPECT_LT(driven.transform.position().y, free_fall.transform.position().y - 2);
}

TEST_F(PhysicsTest, VerticalDriveMovesTheBodyButIsNotKeptAsVelocity) {
    Object& o = box_body("lift", Vec3(0, 10, 0));
    o.get<RigidBody>()->set_use_gravity(false);
    o.add<Driver>().per_step = Vec3(0, 0.1f, 0);
    e.run_steps(20);
    // Twenty drives of 0.1 lift the body by 2. If the drive were kept as velocity, the body would
    // go on rising after it ended.
    EXPECT_NEAR(o.transform.position().y, 12.0f, 1e-3f);
    EXPECT_NEAR(o.get<RigidBody>()->velocity().y, 0.0f, 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodyTakesItsPosesAndPushesOthersAside) {
    road();
    Object& pusher = box_body("pusher", Vec3(0, 1, 0), Vec3(1, 2, 2));
    RigidBody& k = *pusher.get<RigidBody>();
    k.set_kinematic(true);
    pusher.add<Driver>().per_step = Vec3(0.05f, 0, 0);
    Object& crate = box_body("crate", Vec3(1.5f, 0.5f, 0));
    e.run_steps(40);
    EXPECT_NEAR(pusher.transform.position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(pusher.transform.position().y, 1.0f, 1e-6f);
    // The pusher's face ends at 2.5, so a crate pushed ahead of it has its centre near 3; the
    // limit is set lower to leave some slack.
    EXPECT_GT(crate.transform.position().x, 2.4f);
    // A kinematic body reports the speed its poses imply, here 0.05 / dt = 3.8.
    EXPECT_NEAR(k.velocity().x, 0.05f / dt, 0.01f);
}

TEST_F(PhysicsTest, BadSettingsAreLoggedAndChangeNothing) {
    road();
    Object& o = scene().create("crate");
    o.transform.set_position(Vec3(0, 0.5f, 0));
    // A rejected mass in the constructor falls back to 1, while a rejected setter call keeps the
    // value from before.
    RigidBody& rb = o.add<RigidBody>(-3.0f);
    EXPECT_EQ(rb.mass(), 1.0f);
    rb.set_mass(0);
    rb.set_drag(-1);
    rb.set_velocity(Vec3(NAN, 0, 0));
    rb.move_position(Vec3(INFINITY));
    rb.move_rotation(Quat(0, 0, 0, 0));
    auto& box = o.add<BoxCollider>(Vec3(1));
    box.set_size(Vec3(-1, 1, 1));
    box.set_center(Vec3(NAN));
    o.add<RigidBody>();  // a second body
    // One error for each bad call: three on mass and drag, one on velocity, two on moves, two on
    // the box and one for the second body. A new bad call above changes this number.
    EXPECT_EQ(Log::error_count(), 9);
    EXPECT_EQ(rb.mass(), 1.0f);
    EXPECT_EQ(rb.drag(), 0.0f);
    EXPECT_EQ(box.size(), Vec3(1));
    e.run_steps(10);
    EXPECT_NEAR(o.transform.position().y, 0.5f, 0.02f);
    EXPECT_TRUE(physics->raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10).object == &o);
}

// An index beyond the two vertices and a hull of only two points make no shape. The grid under the
// body is also logged, but it stays solid as fixed ground.
TEST_F(PhysicsTest, CollidersThatMakeNoShapeAreLoggedAndLeftOut) {
    Object& bad_mesh = scene().create("bad mesh");
    bad_mesh.add<MeshCollider>(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}}, std::vector<std::uint32_t>{0, 1, 5});
    Object& flat_hull = scene().create("flat hull");
    flat_hull.add<ConvexHullCollider>(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}});
    Object& body = box_body("body", Vec3(0, 3, 0));
    Object& carried = scene().create("carried mesh", &body);
    carried.transform.set_local_position(Vec3(0, -1, 0));
    add_grid(carried, 1, 1);  // a triangle mesh under a body stays where it is
    e.run_steps(2);
    EXPECT_EQ(Log::error_count(), 3);
    EXPECT_TRUE(Log::contains("bad mesh"));
    EXPECT_TRUE(Log::contains("flat hull"));
    EXPECT_TRUE(Log::contains("carried mesh"));
    EXPECT_FALSE(physics->raycast(Vec3(0.5f, 5, 0), Vec3(0, -1, 0), 10).collider == bad_mesh.get<Collider>());
    e.run_steps(100);
    // The body fell onto the mesh that was below it when it was built.
    EXPECT_NEAR(body.transform.position().y, 2.5f, 0.02f);
    // Still three after 100 more steps: a collider that was turned down is not reported again in
    // each step.
    EXPECT_EQ(Log::error_count(), 3);
}

TEST(PhysicsWithoutSystem, ComponentsSayTheyNeedIt) {
    Log::clear_capture();
    Log::set_echo(false);
    {
        // The inner block destroys the engine before the errors are counted, so anything logged
        // while it is torn down would count too.
        Engine e;
        Object& o = e.scene().create("lonely");
        o.add<RigidBody>().set_velocity(Vec3(1, 0, 0));
        o.add<SphereCollider>();
        EXPECT_FALSE(sl::physics::raycast(Vec3(0), Vec3(0, -1, 0), 10));
        e.run_steps(3);
        EXPECT_EQ(o.transform.position(), Vec3(0));
    }
    Log::set_echo(true);
    EXPECT_EQ(Log::error_count(), 3);
    EXPECT_TRUE(Log::contains("needs a PhysicsSystem"));
}

TEST_F(PhysicsTest, SceneLoadsDropTheOldSceneAndKeepKeptBodies) {
    e.scenes().add("track", [this](Scene& s) {
        add_grid(s.create("road"), 40, 10);
        static_box("gate", Vec3(0, 1, 5), Vec3(4, 2, 1), true);
    });
    e.scenes().add("other", [](Scene& s) { add_grid(s.create("floor"), 40, 10); });
    ASSERT_TRUE(e.load_scene_now("track"));
    Object& c = car("car", Vec3(0, 0.7f, 0));
    scene().keep_across_loads(c);
    e.run_steps(5);
    // The ray starts above the gate and is expected to reach the road, so the gate does not stop
    // it.
    EXPECT_EQ(physics->raycast(Vec3(0, 5, 5), Vec3(0, -1, 0), 10).object->name(), "road");
    ASSERT_TRUE(e.load_scene_now("other"));
    e.run_steps(30);
    // The same ray now finds the new scene's floor, so the old road has left the physics world.
    // The kept car must still be found by rays and rest at its old height on the new ground.
    EXPECT_EQ(physics->raycast(Vec3(0, 5, 5), Vec3(0, -1, 0), 10).object->name(), "floor");
    EXPECT_EQ(physics->raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10).body_object, &c);
    EXPECT_NEAR(c.transform.position().y, 0.7f, 0.02f);
}

}  // namespace
