/*
 * Makes one of everything the weapon templates offer and checks that it is complete and usable.
 * For each projectile kind the test spawns the bullet, gives it a target, compares its numbers
 * with the limits in bullet_s and looks up its models and effects. The shared explosion, debris
 * and sound templates follow, and the captured log is then searched for errors.
 */
#include <gtest/gtest.h>

#include "opponents/bullet1_s.hpp"
#include "opponents/bullet2_s.hpp"
#include "opponents/bullet3_s.hpp"
#include "opponents/bullet4_s.hpp"
#include "opponents/bullet5_s.hpp"
#include "platform/audio/audio_source.hpp"
#include "projectile_fixture.hpp"

using namespace sl;
using sl::testing_opponents::ProjectileFixture;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class WeaponContent : public ProjectileFixture {};

// Every model a projectile script animates, for each kind.
std::vector<ObjRef> models_of(Object& o, int kind) {
    // The default branch serves kind 5. A sixth kind would land there too and look for a bullet5_s
    // it does not have, so a new kind needs its own case.
    switch (kind) {
        case 1: return {o.get<bullet1_s>()->ball};
        case 2: return {o.get<bullet2_s>()->base_mesh, o.get<bullet2_s>()->plane, o.get<bullet2_s>()->plane2};
        case 3: return {o.get<bullet3_s>()->base_mesh, o.get<bullet3_s>()->ef_mesh};
        case 4: return {o.get<bullet4_s>()->base_mesh};
        default: return {o.get<bullet5_s>()->ball1, o.get<bullet5_s>()->ball2, o.get<bullet5_s>()->part};
    }
}

TEST_F(WeaponContent, EachKindCarriesItsScriptModelsAndAnImpactWithinTheHitRay) {
    load();
    for (int kind = 1; kind <= weapon_templates::kinds; ++kind) {
        // Spawned 50 units up, far above the cars at 0.6.
        Object* o = e.scene().instantiate(Template(weapon_templates::bullet(kind)), Vec3(0, 50, 0), Quat(1, 0, 0, 0));
        ASSERT_NE(o, nullptr) << kind;
        o->send("get_target", ObjRef(car("player_car")));
        const auto* b = o->get<bullet_s>();
        ASSERT_NE(b, nullptr) << kind;
        EXPECT_EQ(b->kind().script, "bullet" + std::to_string(kind) + "_s");
        EXPECT_GT(b->speed, 0.0f) << kind;
        // Speed is the distance covered in one step, and a hit is found by a ray of length
        // ray_reach. A longer step would leave a gap between two rays in which a car is missed.
        EXPECT_LE(b->speed, bullet_s::ray_reach) << "kind " << kind << " would pass through cars";
        EXPECT_GT(b->bullet_power, 0.0f) << kind;
        EXPECT_GT(b->to_target, 0.0f) << kind;
        EXPECT_LT(b->to_target, bullet_s::player_homing) << kind;
        EXPECT_NE(e.templates().find(b->exp.name()), nullptr) << kind;
        for (const ObjRef& m : models_of(*o, kind)) EXPECT_TRUE(m) << "kind " << kind;
        for (const std::string& t : {weapon_templates::bullet_flash(kind), weapon_templates::sound_weapon(kind),
                                     weapon_templates::bullet_exp(kind)})
            EXPECT_NE(e.scene().instantiate(Template(t), Vec3(0, 50, 0), Quat(1, 0, 0, 0)), nullptr) << t;
    }
    for (const char* t : {weapon_templates::big_exp, weapon_templates::burned_piece, weapon_templates::burned_piece2,
                          weapon_templates::barrel_exp, weapon_templates::sound_car_exp, weapon_templates::sound_shocker_ef})
        EXPECT_NE(e.scene().instantiate(Template(t), Vec3(0, 50, 0), Quat(1, 0, 0, 0)), nullptr) << t;
    // Two steps let the new objects run before the log is read. The capture was cleared in the
    // fixture's constructor, so errors from loading and spawning count too.
    step(2);
    // The impact sounds look for the player's car script, which this scene lacks.
    for (const std::string& line : Log::captured())
        if (line.rfind("error: ", 0) == 0 && line.find("script on \"player_car\"") == std::string::npos)
            ADD_FAILURE() << line;
}

}  // namespace
