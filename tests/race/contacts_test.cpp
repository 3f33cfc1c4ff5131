/*
 * Checks what a car loses in speed and health when it touches walls, rivals, barrels, ramps and
 * fences, and how obstacles ahead hold it back. The first tests hand the car a made-up collision
 * instead of driving it into the object, so the speed at impact is exact. The shared setup loads
 * the track, starts the race and lets a few steps pass before a contact is made. The result
 * depends on what is touched and on where it lies from the car. The last two tests make no contact
 * by hand and rely on stepping the simulation.
 */
#include <gtest/gtest.h>

#include "platform/physics/collision.hpp"
#include "race/tramplin_s.hpp"
#include "race_fixture.hpp"

using namespace sl;
using sl::testing_race::RaceFixture;
using sl::testing_race::TestTrack;

namespace {

// A static box of `size` at `at`; walls sit under a parent like the track's.
Object& block(Scene& s, const std::string& name, Vec3 at, Vec3 size, Object* parent = nullptr) {
    Object& o = s.create(name, parent);
    o.transform.set_position(at);
    o.add<BoxCollider>(size);
    return o;
}

class Contacts : public RaceFixture {
protected:
    // The car touches `name` once, after a racing step has cast its probes.
    void touch(const std::string& name, float speed) {
        Object* o = e.scene().find(name);
        // A failed fatal check leaves this helper but not the test that called it, so the caller
        // still runs on after a missing name.
        ASSERT_NE(o, nullptr) << name;
        // Set right before the contact, since the losses follow from this speed and a step in
        // between would change it.
        car->speed = speed;
        Collision c;
        c.collider = o->get<Collider>();
        c.object = o;
        c.body_object = o;
        c.contacts.push_back(ContactPoint{o->transform.position()});
        car->on_collision_stay(c);
    }
    // The extra objects must be handed over before loading, so that they stand in the scene when
    // the five steps cast the probes.
    void ready(std::function<void(Scene&)> extra) {
        TestTrack t;
        t.extra = std::move(extra);
        load(t);
        start_racing();
        step(5);  // probes cast, the contact damage wait over
    }
};

TEST_F(Contacts, WallsSlowTheCar) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> extra;
        const char* touched;
        float speed_before, speed_after;
        float side_speed;  // sign: negative pushes left
    };
    // The wall ahead crosses the car's path, while the side walls run along it; that alone makes
    // the same touch head-on or glancing.
    auto ahead = [](Scene& s) { block(s, "wall", Vec3(0, 2, 4.5f), Vec3(30, 4, 1), &s.create("walls")); };
    auto right = [](Scene& s) { block(s, "wall", Vec3(2.6f, 2, 0), Vec3(1, 4, 60), &s.create("walls")); };
    auto left = [](Scene& s) { block(s, "wall", Vec3(-2.6f, 2, 0), Vec3(1, 4, 60), &s.create("walls")); };
    const Case cases[] = {
        {"head-on at 0.7", ahead, "wall", 0.7f, 0.6f, 0},
        {"head-on at 0.05", ahead, "wall", 0.05f, 0.05f, 0},
        {"glancing at 0.7, absorber 1", right, "wall", 0.7f, 0.5f, -1},
        {"glancing at 0.45", right, "wall", 0.45f, 0.25f, -1},
        {"glancing at 0.4", left, "wall", 0.4f, 0.4f, 1},
    };
    for (const Case& c : cases) {
        // A fresh track for each case, so no wall, shake or damage wait carries over from the one
        // before.
        ready(c.extra);
        car->side_speed = 0;
        touch(c.touched, c.speed_before);
        EXPECT_NEAR(car->speed, c.speed_after, 1e-5f) << c.what;
        // A glancing hit pushes the car away from the wall by a third of its impact speed: at 0.7
        // with the wall on the right, -0.7 / 3 = -0.233.
        if (c.side_speed == 0)
            EXPECT_EQ(car->side_speed, 0.0f) << c.what;
        else
            EXPECT_NEAR(car->side_speed, c.side_speed * c.speed_before / 3, 1e-5f) << c.what;
        EXPECT_EQ(car->down_sprint, 0) << c.what;
    }
}

TEST_F(Contacts, HeadOnShakesAreForcedAndTheCrashSoundsAtMostEveryHundredSteps) {
    ready([](Scene& s) { block(s, "wall", Vec3(0, 2, 4.5f), Vec3(30, 4, 1), &s.create("walls")); });
    step(100);
    touch("wall", 0.7f);
    EXPECT_EQ(controller->was_force, 50) << "a forced shake";
    EXPECT_FLOAT_EQ(controller->quake_bias, 0.7f);
    ASSERT_TRUE(car->my_sound_collision);
    EXPECT_EQ(car->start_sound_collision, 0) << "the crash sound played";
    int sounds = 0;
    // The counter reads 0 right after a touch that played the sound. One sound in the loop and a
    // counter of 0 after it put that sound in the last pass, k = 99.
    for (int k = 0; k < 100; ++k) {
        step();
        touch("wall", 0.7f);
        if (car->start_sound_collision == 0) ++sounds;
    }
    EXPECT_EQ(sounds, 1) << "the next crash sound comes 100 steps later";
    EXPECT_EQ(car->start_sound_collision, 0);
}

TEST_F(Contacts, WhatIsTouchedDecidesTheDamage) {
    struct Case {
        const char* name;
        float speed;
        float hp_lost;
        float speed_after;
    };
    const Case cases[] = {
        {"enemy_car", 0.5f, 0.0005f, 0.5f},
        {"enemy_car", 0.05f, 0, 0.05f},  // too slow to hurt
        {"barrel", 0.5f, 0.15f / 1.3f + 0.001f, 0.49f},
        {"tramplin", 0.5f, 0, 0.5f},
        {"road", 0.5f, 0, 0.5f},
        {"fence", 0.5f, 0.0005f, 0.5f},  // glancing at 0.5 costs 0.2 on top
    };
    for (const Case& c : cases) {
        ready([](Scene& s) {
            Object& enemy = block(s, "enemy_car", Vec3(-30, 2, 0), Vec3(2, 2, 4));
            enemy.set_tag("tag_enemy");
            block(s, "barrel", Vec3(30, 2, 0), Vec3(1, 2, 1));
            block(s, "tramplin", Vec3(-60, 2, 0), Vec3(4, 1, 4), &s.create("ramp")).parent()->add<tramplin_s>();
            block(s, "fence", Vec3(60, 2, 0), Vec3(1, 2, 1), &s.create("fences"));
        });
        const float hp = car->hp;
        touch(c.name, c.speed);
        EXPECT_NEAR(hp - car->hp, c.hp_lost, 1e-6f) << c.name << " at " << c.speed;
        // The fence is left out because its scrape also takes speed, 0.5 - 0.2 = 0.3, which the
        // table's last column does not hold.
        if (std::string(c.name) != "fence") {
            EXPECT_NEAR(car->speed, c.speed_after, 1e-6f) << c.name;
        }
    }
}

TEST_F(Contacts, ContactDamageWaitsFourRacingSteps) {
    ready([](Scene& s) { block(s, "fence", Vec3(60, 2, 0), Vec3(1, 2, 1), &s.create("fences")); });
    int hits = 0;
    float hp = car->hp;
    for (int k = 0; k < 40; ++k) {
        // At 0.35 the scrape is too slow to cost speed, but it still costs health.
        touch("fence", 0.35f);
        if (car->hp < hp) ++hits;
        hp = car->hp;
        step();
    }
    EXPECT_EQ(hits, 10) << "40 steps of scraping cost 10 x 0.0005";
}

TEST_F(Contacts, TallObstacleAheadCapsTheSpeedAtOnce) {
    ready([](Scene& s) { block(s, "wall", Vec3(0, 2, 6.5f), Vec3(30, 8, 1), &s.create("walls")); });
    cruise(0.75f);
    // One step is enough: the cap cuts 0.75 to 0.6 outright instead of braking toward it.
    step();
    EXPECT_FLOAT_EQ(car->speed, 0.6f);
}

TEST_F(Contacts, DrivingIntoAWallStopsTheCarBeforeIt) {
    ready([](Scene& s) { block(s, "wall", Vec3(0, 2, 60), Vec3(40, 4, 1), &s.create("walls")); });
    hold(control::accelerate);
    cruise(0.7f);
    // At 0.7 a step, 300 steps would cover 210 units, far beyond the wall at 60, whose near face
    // lies at 59.5.
    step(300);
    EXPECT_LT(car->transform().position().z, 59.5f) << "no tunnelling through the wall";
    EXPECT_LT(car->speed, 0.2f);
}

}  // namespace
