/*
 * Fires projectiles into a small scene of cars and follows them step by step, checking steering,
 * speed, hits, credit for kills and removal. Most tests load the scene, fire with a kind, a start,
 * a target and a shooter's name, and then read the message logs of the cars and the impact copies
 * left behind. A projectile's script goes away with its object in the step of its hit, so values
 * needed later are read before that and its life is watched through an ObjRef. Tests that cover
 * several cases load the scene again for each.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "opponents/bullet2_s.hpp"
#include "opponents/bullet5_s.hpp"
#include "projectile_fixture.hpp"
#include "race/race_entrant.hpp"

using namespace sl;
using sl::testing_opponents::message_log;
using sl::testing_opponents::ProjectileFixture;

namespace {

class Projectile : public ProjectileFixture {};

// Gives a unit direction. The two points must differ, since normalising a zero vector yields no
// usable numbers.
Vec3 towards(Vec3 from, Vec3 to) { return glm::normalize(to - from); }

// The tolerance holds for each axis by itself, not for the distance between the points.
void expect_near(Vec3 a, Vec3 b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// One shot and all it should cause. The order of target_gets matters, and quake_vector is read
// only where quake is true.
struct credit_case {
    int kind;
    const char* shooter;
    const char* target;
    Vec3 from;
    std::vector<std::string> target_gets;
    bool quake;
    Vec3 quake_vector;
};

TEST_F(Projectile, HitCarIsCreditedThroughItsChildColliderAndCarriesTheImpact) {
    // The shooter's name picks the damage message: "player_car" gives "hp_down_by_player", the
    // others "hp_down". Kind 5 adds "bullet5_shock" after the damage. Only a hit on the player's
    // car shakes the camera, with a first component of 0.2, 0.25 or 0.5 for kinds 1, 2 and 5.
    const credit_case cases[] = {
        {1, "player_car", "enemy_car", {0, 1.2f, 3}, {"hp_down_by_player"}, false, {}},
        {1, "enemy_car 1", "enemy_car", {27, 1.2f, 3}, {"hp_down"}, false, {}},
        {2, "enemy_car", "player_car", {0, 1.2f, 27}, {"hp_down"}, true, {0.25f, 0.01f, 40}},
        {1, "enemy_car", "player_car", {0, 1.2f, 27}, {"hp_down"}, true, {0.2f, 0.01f, 40}},
        {5, "enemy_car", "player_car", {0, 1.2f, 27}, {"hp_down", "bullet5_shock"}, true, {0.5f, 0.007f, 40}},
        {5, "player_car", "enemy_car", {0, 1.2f, 3}, {"hp_down_by_player", "bullet5_shock"}, false, {}},
    };
    for (const credit_case& c : cases) {
        const std::string what = std::string("kind ") + std::to_string(c.kind) + " from " + c.shooter + " at " + c.target;
        load();
        Object& target = car(c.target);
        bullet_s& b = fire(c.kind, c.from, target, c.shooter);
        // Read now, because the script is gone once the projectile has hit.
        const float power = b.bullet_power;
        ObjRef flying(b.object());
        int steps = 0;
        // Stops at the target's first message; the limit keeps a miss from looping for ever.
        while (log_of(c.target).got.empty() && steps < 120) {
            ASSERT_TRUE(flying) << what << ": gone before its hit";
            step();
            ++steps;
        }
        EXPECT_FALSE(flying) << what << ": removed in the hit step";
        const message_log& got = log_of(c.target);
        EXPECT_EQ(got.names(), c.target_gets) << what;
        // The damage message comes first and carries the projectile's power undivided; armour is
        // the receiver's business.
        EXPECT_FLOAT_EQ(got.got.front().value, power) << what;
        for (const char* other : {"player_car", "enemy_car", "enemy_car 1"})
            if (std::string(other) != c.target) {
                EXPECT_TRUE(log_of(other).got.empty()) << what << ": " << other;
            }
        // Must be an assertion that ends the test, since the first entry is read below.
        ASSERT_EQ(controller->got.size(), c.quake ? 1u : 0u) << what;
        if (c.quake) {
            expect_near(controller->got[0].vector, c.quake_vector, 1e-6f, what);
            // The order numbers are compared across two receivers, which shows that the shake was
            // sent before the damage.
            EXPECT_LT(controller->got[0].order, got.got.front().order) << what << ": shake before damage";
        }
        const auto impacts = copies(weapon_templates::bullet_exp(c.kind));
        ASSERT_EQ(impacts.size(), 1u) << what;
        // The parent is the car itself, not the child that holds the collider.
        EXPECT_EQ(impacts[0]->parent(), &target) << what << ": the impact rides with the car";
        const float shrink = c.kind == 3 ? 0.2f : 1.0f;
        EXPECT_FLOAT_EQ(impacts[0]->transform.local_scale().x, shrink) << what;
        // Steps on after the hit; a second hit would lengthen the same log.
        step(5);
        EXPECT_EQ(got.got.size(), c.target_gets.size()) << what << ": one hit only";
    }
}

// A car that takes every hit at an armour of 1.
struct plain_entrant : race_entrant {
    // Only "hp_down" is handled here, so the shots at this car have to come from a shooter other
    // than "player_car".
    void hp_down(float v) { take_damage(v, 1); }
    const MessageTable& messages() const override {
        static const MessageTable table{{"hp_down", &plain_entrant::hp_down}};
        return table;
    }
};

TEST_F(Projectile, OnlyTheHitThatDestroysACarIsItsShootersKill) {
    load([](Scene& s) {
        for (const char* name : {"enemy_car", "enemy_car 1"}) s.find(name)->add<plain_entrant>();
    });
    auto& shooter = *car("enemy_car 1").get<plain_entrant>();
    auto& target = *car("enemy_car").get<plain_entrant>();
    // Sets the target's health, fires one shot from "enemy_car 1" and steps until the target's log
    // grows. The log keeps the earlier shots too, so it is compared with its length before firing,
    // not with zero.
    auto hit = [&](float hp_before) {
        target.hp = hp_before;
        const std::size_t got = log_of("enemy_car").got.size();
        fire(1, {0, 1.2f, 27}, car("enemy_car"), "enemy_car 1", rot::look_rotation(Vec3(0, 0, 1)));
        for (int k = 0; k < 60 && log_of("enemy_car").got.size() == got; ++k) step();
        // This leaves only the lambda, not the test, so the checks after a missed shot still run.
        ASSERT_GT(log_of("enemy_car").got.size(), got) << "the shot hit";
    };
    hit(1);
    EXPECT_EQ(shooter.kills, 0) << "a hit the car survives";
    hit(0.01f);
    EXPECT_LE(target.hp, 0);
    EXPECT_EQ(shooter.kills, 1) << "the hit that destroys it";
    // The health is at or below 0 from the shot before and is written back unchanged, so this hit
    // finds a wreck and must not count again.
    hit(target.hp);
    EXPECT_EQ(shooter.kills, 1) << "a hit on a car destroyed already";
}

TEST_F(Projectile, TheShootersOwnCarIsFlownThrough) {
    load();
    // From behind "enemy_car", through it, at the player.
    fire(1, {0, 1.2f, 34}, car("player_car"), "enemy_car", rot::look_rotation(Vec3(0, 0, -1)));
    // Long enough to pass the shooter's car and reach the player; the empty log shows that the
    // first car was not touched on the way.
    step(60);
    EXPECT_TRUE(log_of("enemy_car").got.empty());
    EXPECT_EQ(log_of("player_car").names(), std::vector<std::string>{"hp_down"});
}

TEST_F(Projectile, ParentlessCollidersAreFlownThroughOthersEndTheFlightWithALooseImpact) {
    struct obstacle_case {
        int kind;
        bool has_parent;
    };
    for (const obstacle_case c : {obstacle_case{1, false}, obstacle_case{1, true}, obstacle_case{5, true}}) {
        const std::string what = std::string("kind ") + std::to_string(c.kind) + (c.has_parent ? " at a wall part" : " at a ground piece");
        load([&c](Scene& s) {
            Object* piece = nullptr;
            if (c.has_parent) {
                Object& wall = s.create("wall");
                piece = &s.create("wall_part", &wall);
            } else {
                piece = &s.create("ground_piece");
            }
            // The box is 1 deep, so its near face lies at z 14.5. It spans x from -3 to 3 and y
            // from -2 to 4, so a shot from x 0 and y 1.2 cannot slip past it.
            piece->transform.set_position(Vec3(0, 1, 15));
            piece->add<BoxCollider>(Vec3(6, 6, 1));
        });
        bullet_s& b = fire(c.kind, {0, 1.2f, 3}, car("enemy_car"), "player_car");
        ObjRef flying(b.object());
        Quat last_rotation{1, 0, 0, 0};
        for (int k = 0; k < 60 && flying; ++k) {
            // Saved before each step, because after the hit there is no object left to ask. The
            // value is thus one step old, which is why the shocker's comparison below allows 5
            // degrees.
            last_rotation = flying->transform.rotation();
            step();
        }
        const auto impacts = copies(weapon_templates::bullet_exp(c.kind));
        ASSERT_EQ(impacts.size(), 1u) << what;
        // A piece without a parent does not stop the shot, so the car behind it takes the hit and
        // carries the impact.
        if (!c.has_parent) {
            EXPECT_EQ(impacts[0]->parent(), &car("enemy_car")) << what;
            EXPECT_EQ(log_of("enemy_car").names(), std::vector<std::string>{"hp_down_by_player"}) << what;
            continue;
        }
        EXPECT_TRUE(log_of("enemy_car").got.empty()) << what;
        EXPECT_EQ(impacts[0]->parent(), nullptr) << what;
        EXPECT_LT(impacts[0]->transform.position().z, 15.0f) << what;
        EXPECT_GT(impacts[0]->transform.position().z, 11.0f) << what;
        // A shocker's impact keeps the projectile's rotation; the others stand upright.
        const Quat r = impacts[0]->transform.rotation();
        const Quat expected = c.kind == 5 ? last_rotation : rot::identity();
        EXPECT_LT(rot::angle_between(r, expected), c.kind == 5 ? 5.0f : 1e-3f) << what;
    }
}

TEST_F(Projectile, LaunchStepsAimStraightAtTheTargetThenHomingBlends) {
    load();
    Object& target = car("enemy_car 1");
    bullet_s& b = fire(2, {0, 3, -60}, target, "enemy_car");
    b.to_target = 0;  // no homing: the launch steps turn fully all the same
    Vec3 last_forward{0};
    for (int k = 1; k <= 19; ++k) {
        // The aim is taken before the move, so the expected direction needs the position from
        // before the step.
        const Vec3 before = b.transform().position();
        step();
        EXPECT_EQ(b.step, k);
        // Aimed from where it stood before the move.
        expect_near(b.transform().forward(), towards(before, target.transform.position()), 1e-4f,
                    "launch step " + std::to_string(k));
        last_forward = b.transform().forward();
    }
    // Height before step 20, the first step in which easing is expected instead of launch
    // steering.
    const float y = b.transform().position().y;
    step();
    expect_near(b.transform().forward(), last_forward, 1e-5f, "step 20 keeps its heading without homing");
    // The height closes a fifteenth of its gap to 1.1, the target's 0.6 plus 0.5. From 2.6 it
    // would go to 2.6 - 1.5 / 15 = 2.5; the move along the heading then comes on top.
    const float eased = y - (y - (0.6f + 0.5f)) / 15;
    EXPECT_NEAR(b.transform().position().y, eased + last_forward.y * b.real_speed, 1e-4f);

    // The target jumps aside: homing turns 0.3 of the way a step.
    target.transform.set_position(Vec3(-30, 0.6f, 0));
    b.to_target = 0.3f;
    // Both angles are measured against this one direction, though the projectile moves in between.
    // The bound is therefore 0.85 and not the 0.7 that a turn of 0.3 would leave.
    const Vec3 to_target = towards(b.transform().position(), target.transform.position());
    const float off_before = angle_deg(b.transform().forward(), to_target);
    step();
    const float off_after = angle_deg(b.transform().forward(), to_target);
    EXPECT_GT(off_before, 10.0f);
    EXPECT_LT(off_after, off_before * 0.85f);
    // Homing must not snap onto the target as the launch steps do.
    EXPECT_GT(off_after, 1.0f);
}

TEST_F(Projectile, HomesOnAMovingTarget) {
    load();
    Object& target = car("enemy_car 1");
    fire(1, {0, 1.2f, 3}, target, "player_car");
    int steps = 0;
    // 250 steps stay below the age of 300 at which a projectile is removed, so a failure here
    // means that it missed.
    while (log_of("enemy_car 1").got.empty() && steps < 250) {
        target.transform.set_position(target.transform.position() + Vec3(0, 0, 0.5f));
        step();
        ++steps;
    }
    EXPECT_EQ(log_of("enemy_car 1").names(), std::vector<std::string>{"hp_down_by_player"});
    EXPECT_GT(target.transform.position().z, 10.0f) << "the target moved well off the first line";
}

TEST_F(Projectile, StartSpeedAndEasingPerKind) {
    struct speed_case {
        int kind;
        float start_factor;
        // Divisor of the gap to full speed closed in a step; a larger one speeds up more slowly.
        float ease;
    };
    for (const speed_case c : {speed_case{1, 0.5f, 30}, speed_case{2, 0.5f, 30}, speed_case{3, 0.5f, 30},
                               speed_case{4, 0.25f, 60}, speed_case{5, 0.5f, 60}}) {
        // Straight ahead at the same x and height, so the whole move shows in z.
        load([](Scene& s) { s.create("far_target").transform.set_position(Vec3(0, 1.2f, 5000)); });
        bullet_s& b = fire(c.kind, {0, 1.2f, -200}, *e.scene().find("far_target"), "enemy_car");
        step();
        const float start = b.speed * c.start_factor;
        // For a full speed of 2, kind 1 starts at 1 and makes 1 + 1 / 30 = 1.033 in its first
        // step; kind 4 starts at 0.5 and makes 0.5 + 1.5 / 60 = 0.525.
        const float first = start - (start - b.speed) / c.ease;
        EXPECT_FLOAT_EQ(b.real_speed, first) << "kind " << c.kind;
        EXPECT_NEAR(b.transform().position().z, -200 + first, 1e-3f) << "kind " << c.kind;
        // A step longer than the ray could carry the projectile past a car that the ray never
        // reached.
        EXPECT_LE(b.speed, bullet_s::ray_reach) << "kind " << c.kind << " outruns its hit ray";
    }
}

TEST_F(Projectile, RemovedAtAge300WithoutAnImpactButAHitInThatStepStillCounts) {
    for (bool hit_last : {false, true}) {
        // Too far to be reached, so only age or the car added later can end the flight.
        load([](Scene& s) { s.create("far_target").transform.set_position(Vec3(10, 1.2f, 100000)); });
        bullet_s& b = fire(1, {10, 1.2f, -20}, *e.scene().find("far_target"), "enemy_car");
        ObjRef flying(b.object());
        step(299);
        ASSERT_TRUE(flying);
        if (hit_last) {
            // The car appears in the path only after step 299, so no earlier step can have hit it.
            const Vec3 ahead = b.transform().position() + b.transform().forward() * (b.speed + 3);
            make_car(e.scene(), "enemy_car 2", ahead, "tag_enemy");
        }
        step();
        EXPECT_FALSE(flying) << (hit_last ? "with" : "without") << " a last hit";
        EXPECT_EQ(copies(weapon_templates::bullet_exp(1)).size(), hit_last ? 1u : 0u);
        if (hit_last) {
            EXPECT_EQ(log_of("enemy_car 2").names(), std::vector<std::string>{"hp_down"});
        }
    }
}

TEST_F(Projectile, TheShockerSwellsAndKeepsItsGlowTowardTheCamera) {
    load([](Scene& s) { s.create("far_target").transform.set_position(Vec3(10, 3, 5000)); });
    // Already looking at its target, so the launch steering leaves it as it is.
    const Vec3 from(10, 1.2f, -100);
    Object& target = *e.scene().find("far_target");
    bullet_s& b = fire(5, from, target, "enemy_car", rot::look_rotation(target.transform.position() - from));
    auto& orb = dynamic_cast<bullet5_s&>(b);
    step();
    // The scale closes a thirtieth of its gap to 2.5: 0.3 + 2.2 / 30 = 0.3733.
    float s = 0.3f;
    s -= (s - 2.5f) / 30;
    EXPECT_NEAR(orb.transform().local_scale().x, s, 1e-5f);
    ASSERT_TRUE(orb.part);
    // Placed 1 unit from the projectile toward the camera before the move
    // and the swell, which carry the glow (a child) along.
    const Vec3 camera = e.scene().find("real_camera")->transform.position();
    const Vec3 at = orb.transform().position();
    // Takes the move back to find where the projectile stood when the glow was placed.
    const Vec3 placed_from = at - orb.transform().forward() * orb.real_speed;
    const Vec3 glow = orb.part->transform.position();
    // The offset of 1 was set at scale 0.3 and grows with the parent, to 0.3733 / 0.3 = 1.244.
    expect_near(glow - at, towards(placed_from, camera) * (s / 0.3f), 1e-3f, "glow toward the camera");
    // After 201 steps in all about 2.2 * (29 / 30)^201 = 0.0024 of the gap is left, well inside
    // the tolerance.
    step(200);
    EXPECT_NEAR(orb.transform().local_scale().x, 2.5f, 0.01f);
}

TEST_F(Projectile, BadContentIsNamedAndTheShotStillFlies) {
    load();
    Object* o = e.scene().instantiate(Template(weapon_templates::bullet(1)), Vec3(0, 1.2f, -50), Quat(1, 0, 0, 0));
    ASSERT_NE(o, nullptr);
    // Changed after creation but before the first step; the steps below are expected to report it.
    o->get<bullet_s>()->speed = 2.5f;  // no "get_target" either
    Object* plasma = e.scene().instantiate(Template(weapon_templates::bullet(2)), Vec3(5, 1.2f, -50), Quat(1, 0, 0, 0));
    ASSERT_NE(plasma, nullptr);
    plasma->get<bullet2_s>()->plane = nullptr;
    plasma->send("get_target", ObjRef(car("player_car")));
    const Transform& plane2 = plasma->get<bullet2_s>()->plane2->transform;
    const Quat before = plane2.local_rotation();
    step(3);
    EXPECT_TRUE(Log::contains("bullet2_s: its template has no model \"plane\""));
    EXPECT_GT(rot::angle_between(plane2.local_rotation(), before), 10.0f) << "the other models still turn";
    EXPECT_TRUE(Log::contains("bullet1_s: speed 2.5"));
    EXPECT_TRUE(Log::contains("no target (\"get_target\"); flying straight"));
    EXPECT_GT(o->transform.position().z, -50 + 2.0f);
    // With no target there is nothing to steer by, so x must not drift.
    EXPECT_NEAR(o->transform.position().x, 0, 1e-5f);
}

}  // namespace
