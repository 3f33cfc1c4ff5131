/*
 * Checks how the car loses health, smokes, blows up and comes back, and how a shock twists it.
 * Damage arrives by two ways: messages sent to the car object, and contacts handed straight to its
 * collision handler. Health changes at once, but smoke, destruction and the shock's twist follow
 * in the next steps, so the tests step before looking. The setup picks the car, starts the race
 * and steps past the wait for contact damage; tests of what happens before the start load the
 * track themselves. Several tests count exact steps, because the wreck and the shock run on step
 * counters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/car_builder.hpp"
#include "opponents/big_exp_s.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/collision.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_emitter.hpp"
#include "race/player_car_end_s.hpp"
#include "race_fixture.hpp"
#include "touching.hpp"

using namespace sl;
using sl::testing_race::RaceFixture;
using sl::testing_race::TestTrack;
using sl::testing_race::touching;

namespace {

// The twist of a whole shock: k / 200 degrees for k = 149 down to 0.
constexpr float whole_shock_twist = 149.0f * 150.0f / 2.0f / 200.0f;

// The car's heading in degrees, positive to the right of +z.
float heading(const player_car_s& car) {
    const Vec3 f = car.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

class Damage : public RaceFixture {
protected:
    // Car `number` on the test track, racing and past the contact-damage wait.
    void ready(int number = 0, TestTrack t = {}) {
        // Stored before loading, because the car is set up from this number.
        store().set_int("car_number", number);
        load(t);
        start_racing();
        step(5);
    }

    // A box beside the car (a wall) and one tagged as an opponent.
    static TestTrack with_wall_and_opponent() {
        TestTrack t;
        t.extra = [](Scene& s) {
            // The wall hangs under a parent named "walls", like the track's own, while the rival
            // is known by its tag.
            Object& wall = s.create("wall", &s.create("walls"));
            wall.transform.set_position(Vec3(2.6f, 2, 0));
            wall.add<BoxCollider>(Vec3(1, 4, 60));
            Object& rival = s.create("rival");
            rival.set_tag("tag_enemy");
            rival.transform.set_position(Vec3(-20, 1, 0));
            rival.add<BoxCollider>(Vec3(2, 1, 4));
        };
        return t;
    }

    void touch(const char* name, float speed) {
        Object* o = e.scene().find(name);
        ASSERT_NE(o, nullptr) << name;
        car->speed = speed;
        // Calls the handler directly, so the contact happens between steps at exactly the speed
        // set above.
        car->on_collision_stay(touching(*o));
    }

    std::array<bool, 3> smoking() const {
        return {car->damage_ef1_rend->emitting, car->damage_ef2_rend->emitting, car->damage_ef3_rend->emitting};
    }
};

TEST_F(Damage, ProjectileDamageIsDividedByTheArmour) {
    ready();
    EXPECT_FLOAT_EQ(car->armor, 1.3f) << "car 0 without armour upgrades";
    // 0.26 divided by the armour of 1.3 is 0.2, which leaves 0.8.
    car->object().send("hp_down", 0.26f);
    EXPECT_NEAR(car->hp, 0.8f, 1e-6f);

    // A NaN needs its own care: it compares false with everything, so a plain test for less than 0
    // would let it through and spoil the health.
    for (float bad : {-0.1f, std::nanf("")}) car->object().send("hp_down", bad);
    EXPECT_NEAR(car->hp, 0.8f, 1e-6f) << "a hit never repairs the car";
    EXPECT_TRUE(Log::contains("is no damage"));
}

TEST_F(Damage, WallScrapeCostsHalfAContactEveryFourSteps) {
    ready(0, with_wall_and_opponent());
    // 40 steps with one charge of 0.0005 in every four make 10 charges, 0.005 in all. The touch
    // sets the speed anew each time, so the scrape's own slowing does not change the outcome.
    for (int k = 0; k < 40; ++k) {
        touch("wall", 0.5f);
        step();
    }
    EXPECT_NEAR(car->hp, 1 - 0.005f, 1e-6f);
}

TEST_F(Damage, ContactsBeforeTheStartCostNothing) {
    // Loads without starting the race; the usual setup would start it and let contacts cost
    // health.
    load(with_wall_and_opponent());
    step(3);
    for (int k = 0; k < 20; ++k) {
        touch("wall", 0.5f);
        touch("rival", 0.5f);
        step();
    }
    EXPECT_EQ(car->hp, 1.0f);
}

TEST_F(Damage, SmokeGrowsAsTheHealthFalls) {
    struct Case {
        const char* what;
        std::vector<float> healths;  // one racing step at each
        std::array<bool, 3> smoking;
    };
    // Smoke starts and stops at different healths. At 0.45 the first smoke goes on if it was
    // already there but does not start on an intact car, and at 0.5 all of it ends.
    const Case cases[] = {
        {"0.3: the first smoke", {0.3f}, {true, false, false}},
        {"0.2: first and second", {0.2f}, {true, true, false}},
        {"0.05: all three", {0.05f}, {true, true, true}},
        {"repaired from 0.3 to 0.45: still smoking", {0.3f, 0.45f}, {true, false, false}},
        {"0.45 from intact: none yet", {0.45f}, {false, false, false}},
        {"0.5: all off again", {0.05f, 0.5f}, {false, false, false}},
    };
    ready();
    for (const Case& c : cases) {
        // One step at full health clears the smoke of the case before, which would otherwise keep
        // going at 0.45.
        car->hp = 1;
        step();
        for (float hp : c.healths) {
            car->hp = hp;
            step();
        }
        EXPECT_EQ(smoking(), c.smoking) << c.what;
    }
}

TEST_F(Damage, DestroyedCarLeavesItsWreckAndComesBackAtTheLastPoint) {
    ready(2);
    cross_finish();
    // The last point passed is 1, and that is where the car must reappear.
    pass(1);
    store().set_int("gc_death", 4);
    // So little health is left that the hit empties it, whatever the armour takes off. The message
    // only lowers the health; the explosion comes with the next step.
    car->hp = 0.01f;
    car->object().send("hp_down", 0.2f);
    // Taken before that step, because the step moves the car away and the wreck has to appear
    // here.
    const Vec3 at = car->transform().position();
    step();

    EXPECT_EQ(car->destroy_time, 1);
    EXPECT_EQ(store().get_int("gc_death"), 5);
    EXPECT_EQ(car->deaths, 1);
    EXPECT_LT(car->transform().position().y, -999.0f) << "moved far below the track";
    EXPECT_NEAR(car->transform().position().x, at.x, 1e-3f);
    EXPECT_NEAR(car->transform().position().z, at.z, 1e-3f);
    ASSERT_TRUE(car->end_s);
    EXPECT_NEAR(glm::distance(car->end_s->transform().position(), at), 0, 0.1f);
    ASSERT_TRUE(car->my_sound_car_exp);
    // Without a parent the sound stays at the scene's top level and does not follow the car below
    // the track.
    EXPECT_EQ(car->my_sound_car_exp->parent(), nullptr);
    const std::vector<big_exp_s*> explosions = e.scene().find_all<big_exp_s>();
    ASSERT_EQ(explosions.size(), 1u);
    // Kept as a reference that turns false once the object is destroyed, so it can still be asked
    // at the end.
    const ObjRef explosion = explosions.front()->object();

    step();
    const player_car_end_s& wreck = *car->end_s;
    EXPECT_EQ(wreck.car_mesh_number, 2);
    for (std::size_t k = 0; k < wreck.meshes.size(); ++k)
        EXPECT_EQ(static_cast<bool>(wreck.meshes[k]), k == 2) << "only the car's own body, variant " << k;

    // Still wrecked and still losing health: no second explosion.
    car->object().send("hp_down", 0.5f);
    int wreck_last_step = 0;
    int steps = 1;  // since the explosion
    // The step is read before each step because the wreck is gone afterwards, so the last value
    // seen is 199. The limit of 400 ends the loop if the car does not come back.
    while (car->destroy_time == 1 && steps < 400) {
        if (car->end_s) wreck_last_step = car->end_s->step;
        step();
        ++steps;
    }
    EXPECT_EQ(wreck_last_step, 199) << "the wreck removes itself at its step 200";
    EXPECT_EQ(steps, 201) << "back 201 steps after the explosion";
    EXPECT_EQ(store().get_int("gc_death"), 5);
    EXPECT_EQ(car->deaths, 1);
    EXPECT_TRUE(e.scene().find_all<player_car_end_s>().empty());

    EXPECT_FLOAT_EQ(car->hp, 1);
    EXPECT_EQ(car->speed, 0.0f);
    EXPECT_NEAR(glm::distance(car->transform().position(), car->array_points[1]), 0, 0.01f);
    EXPECT_EQ(smoking(), (std::array<bool, 3>{false, false, false}));
    EXPECT_FALSE(car->mesh_for_b5_rend->enabled);

    // The fireball fades in some 26 steps, its smoke clears 2.5 seconds later.
    step(100);
    EXPECT_FALSE(explosion) << "the explosion is gone once it has played";
}

TEST_F(Damage, DestructionIsCheckedFromTheFirstStepEvenWithoutAWreck) {
    load();
    car->end = Template("no_such_wreck");
    // The race has not started and the wreck's template does not exist, yet the death is counted;
    // the missing template is only logged.
    car->hp = 0;
    step();
    EXPECT_EQ(car->destroy_time, 1);
    EXPECT_EQ(car->deaths, 1);
    EXPECT_FALSE(car->end_s);
    EXPECT_TRUE(Log::contains("no_such_wreck"));
}

TEST_F(Damage, ShockTwistsTheCarAndFlickersItsShell) {
    struct Case {
        int turn;
        float degrees;
    };
    for (const Case c : {Case{1, whole_shock_twist}, Case{2, -whole_shock_twist}}) {
        ready();
        const float before = heading(*car);
        car->object().send("bullet5_shock");
        // Overrides the direction the shock has just picked at random, so it must come after the
        // message.
        car->shock_turn = c.turn;
        EXPECT_EQ(car->shock_time, 150);
        ASSERT_TRUE(car->my_sound_shocker_ef);
        EXPECT_EQ(car->my_sound_shocker_ef->parent(), &car->object());
        MeshRenderer& shell = *car->mesh_for_b5_rend;
        EXPECT_TRUE(shell.enabled);
        const Vec2 offset = shell.material.main_texture_offset;
        step();
        EXPECT_NE(shell.material.main_texture_offset, offset) << "the shell flickers";
        // With the step above this makes 149, one short of the shock's 150, so the shell still
        // shows; the next step ends it.
        step(148);
        EXPECT_TRUE(shell.enabled);
        step();
        EXPECT_EQ(car->shock_time, 0);
        EXPECT_FALSE(shell.enabled);
        EXPECT_NEAR(heading(*car) - before, c.degrees, 0.01f) << "shock_turn " << c.turn;
        step(20);
        EXPECT_NEAR(heading(*car) - before, c.degrees, 0.01f) << "the twist stays";
    }
}

TEST_F(Damage, ShockDuringAShockRestartsIt) {
    ready();
    // A fixed seed makes the 20 random directions the same in every run.
    Random::seed(11);
    bool right = false, left = false;
    for (int k = 0; k < 20; ++k) {
        car->object().send("bullet5_shock");
        right |= car->shock_turn == 1;
        left |= car->shock_turn == 2;
        step(50);
    }
    EXPECT_TRUE(right && left) << "each shock picks its direction anew";
    // Each shock sets the count back to 150 instead of adding to it, and 50 steps have passed
    // since the last: 150 - 50 = 100.
    EXPECT_EQ(car->shock_time, 100);
    step(99);
    EXPECT_TRUE(car->mesh_for_b5_rend->enabled) << "150 steps from the last shock";
    step();
    EXPECT_FALSE(car->mesh_for_b5_rend->enabled);
}

}  // namespace
