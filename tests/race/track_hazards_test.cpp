/*
 * Loads one race scene through its real registration, checks that the hazards built into it carry
 * working scripts and registered templates, then sets one off. The fixture's constructor does all
 * the setup, so a test starts with scene19 loaded and the player's car looked up. From there the
 * tests read components out of the scene and move time on with fixed steps.
 */
#include <gtest/gtest.h>

#include "content/race_scenes.hpp"
#include "foundation/variables_s.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_emitter.hpp"
#include "race/barrel_s.hpp"
#include "race/lava_build_s.hpp"
#include "race/tramplin_s.hpp"
#include "race_fixture.hpp"

using namespace sl;

namespace {

// "8 Laps of Hell" has all three: a ramp, a barrel set and lava.
class TrackHazards : public ::testing::Test {
protected:
    TrackHazards() {
        Log::set_echo(false);
        // Emptied before the scene loads, so a later search for "unknown template" sees only what
        // this load and its steps logged.
        Log::clear_capture();
        e.add_system(std::make_unique<PhysicsSystem>());
        register_race_scenes(e);
        variables_s::ensure_first_launch(profile());
        EXPECT_TRUE(e.load_scene_now("scene19"));
        car = e.scene().find("player_car")->get<player_car_s>();
    }
    ~TrackHazards() override { Log::set_echo(true); }
    // An unset template fails on the first half; a set one must also be found by name in the
    // engine's registry.
    bool known(const Template& t) { return !t.empty() && e.templates().find(t.name()) != nullptr; }

    Engine e;
    testing_race::TempProfile profile_file;
    player_car_s* car = nullptr;
};

TEST_F(TrackHazards, TheBuilderWiresRampsBarrelsAndLava) {
    ASSERT_NE(car, nullptr);
    EXPECT_FALSE(car->all_tramplines.empty());
    for (const ObjRef& r : car->all_tramplines) {
        ASSERT_NE(r->get<tramplin_s>(), nullptr);
        EXPECT_NE(r->child("tramplin"), nullptr);
    }
    EXPECT_TRUE(known(car->barrels_set)) << "the car lays the track's set out again";
    const auto barrels = e.scene().find_all_with_tag("tag_barrel");
    ASSERT_FALSE(barrels.empty());
    for (Object* b : barrels) {
        const auto* script = b->get<barrel_s>();
        ASSERT_NE(script, nullptr);
        EXPECT_TRUE(known(script->exp));
        EXPECT_TRUE(known(script->sound_barrel));
    }

    Object* lava = e.scene().find("lava");
    ASSERT_NE(lava, nullptr);
    ASSERT_NE(lava->get<lava_build_s>(), nullptr);
    EXPECT_TRUE(lava->get_all<Collider>().empty()) << "nothing to land on: a car in the lava falls and is put back";
    for (int k = 0; k < 10; ++k) e.fixed_step();
    // The sideways offset stays at 1 while the script's own offset drives the other axis; after
    // ten steps it has gone below zero.
    EXPECT_EQ(lava->get<MeshRenderer>()->material.main_texture_offset, Vec2(1, lava->get<lava_build_s>()->offset));
    EXPECT_LT(lava->get<lava_build_s>()->offset, 0.0f);
    EXPECT_FALSE(Log::contains("unknown template"));
}

TEST_F(TrackHazards, ARealBarrelGoesOffInFireAndSmoke) {
    Object* barrel = e.scene().find_with_tag("tag_barrel");
    ASSERT_NE(barrel, nullptr);
    e.fixed_step();
    const Vec3 at = barrel->transform.position();
    barrel->send("up", 0.6f);
    Object* blast = nullptr;
    // The blast is recognised by the name of its template, so the barrel's exp field must be set.
    for (const auto& o : e.scene().objects())
        if (o->name() == barrel->get<barrel_s>()->exp.name()) blast = o.get();
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->transform.position(), at);
    EXPECT_GE(blast->get_in_children<ParticleEmitter>().size(), 2u);
    EXPECT_FALSE(Log::contains("unknown template"));
}

}  // namespace
