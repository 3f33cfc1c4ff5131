/*
 * Checks the effects that weapons leave behind: a blast with its camera shake and thrown pieces,
 * two kinds of impact, and the volume of an impact sound. A test loads the scene, creates an
 * effect from its template and advances a fixed number of steps, then compares scale, alpha and
 * lifetime with the expected change per step. Objects that may vanish are watched through ObjRef,
 * which turns false once they are gone and so has to be taken before the step that removes them.
 * Durations in seconds become steps at 76 per second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "content/weapon_template_names.hpp"
#include "content/weapon_templates.hpp"
#include "opponent_fixture.hpp"
#include "opponents/big_exp_s.hpp"
#include "opponents/bullet3_exp_s.hpp"
#include "opponents/bullet5_exp_s.hpp"
#include "opponents/burned_piece_s.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/random.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/store/profile_store.hpp"
#include "projectile_fixture.hpp"

using namespace sl;
using sl::testing_opponents::OpponentFixture;
using sl::testing_opponents::ProjectileFixture;

namespace {

class Explosion : public ProjectileFixture {
protected:
    Object& spawn(const std::string& name, Vec3 at) {
        Object* o = e.scene().instantiate(Template(name), at, Quat(1, 0, 0, 0));
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    Vec3 camera_rig() { return e.scene().find("camera")->transform.position(); }
};

// The effects fade different colour properties, "_Color" on some balls and "_TintColor" on others,
// so the caller names the one to read.
float alpha_of(const MeshRenderer* r, const char* colour) { return r->material.color(colour).a; }

TEST_F(Explosion, ShakesTheCameraOnlyWithin300UnitsOfIt) {
    // Exactly 300 is already out of range. The scene is loaded anew for each distance, so the ten
    // pieces and the message, if one came, belong to the current blast alone.
    for (float distance : {299.0f, 300.0f, 1000.0f}) {
        load();
        spawn(weapon_templates::big_exp, camera_rig() + Vec3(distance, 0, 0));
        step();
        EXPECT_EQ(copies(weapon_templates::burned_piece).size(), 10u) << distance;
        ASSERT_EQ(controller->got.size(), distance < 300 ? 1u : 0u) << distance;
        if (distance < 300) {
            EXPECT_EQ(controller->got[0].name, "cam_quake");
            EXPECT_NEAR(controller->got[0].vector.x, 0.4f, 1e-6f);
            EXPECT_NEAR(controller->got[0].vector.y, 0.006f, 1e-6f);
            EXPECT_NEAR(controller->got[0].vector.z, 70.0f, 1e-6f);
        }
    }
}

TEST_F(Explosion, FireballSwellsFadesFromTheSixthStepAndIsGoneAfter25) {
    load();
    auto& blast = *spawn(weapon_templates::big_exp, Vec3(0, 1, 200)).get<big_exp_s>();
    ObjRef ball1 = blast.ball1, ball2 = blast.ball2, whole(blast.object());
    step(5);
    EXPECT_FLOAT_EQ(blast.alpha, 1.0f) << "no fading while the swell is 0.3 or less";
    // Growth 0.06 + 0.12 + ... + 0.30 on a scale of 1.
    EXPECT_NEAR(ball1->transform.local_scale().x, 1 + 0.9f, 1e-4f);
    // The sixth swell is 0.36, above 0.3, so fading begins. The colours are written before alpha
    // drops: the balls show 5 x 1 and 1 while alpha is already 0.95.
    step();
    EXPECT_FLOAT_EQ(alpha_of(blast.ball1_rend, "_Color"), 5.0f);
    EXPECT_FLOAT_EQ(alpha_of(blast.ball2_rend, "_TintColor"), 1.0f);
    EXPECT_FLOAT_EQ(blast.alpha, 0.95f);
    // The 24th step is the 19th that fades, so the colour shows 1 - 18 x 0.05 = 0.1. One step
    // later twenty reductions have used alpha up and both balls go.
    step(18);
    EXPECT_TRUE(ball1 && ball2) << "24 steps: still fading";
    EXPECT_NEAR(alpha_of(blast.ball2_rend, "_TintColor"), 0.1f, 1e-5f);
    step();
    EXPECT_FALSE(ball1);
    EXPECT_FALSE(ball2);
    // Its smoke clears, then it goes (it would stay for ever otherwise).
    step(static_cast<int>(big_exp_s::smoke_linger * 76) - 2);
    // Looks two steps before the end of the smoke's time, and the next check two steps after it,
    // so rounding by a step does no harm.
    EXPECT_TRUE(whole);
    step(4);
    EXPECT_FALSE(whole);
}

TEST_F(Explosion, BurningPiecesFlyOnAParabolaAndLieDownBelowHeightZero) {
    load();
    // A fixed seed makes the piece's random values the same in each run.
    Random::seed(5);
    auto& piece = *spawn(weapon_templates::burned_piece, Vec3(0, 5, 0)).get<burned_piece_s>();
    step();
    EXPECT_GE(piece.up, 0.2f);
    EXPECT_LE(piece.up, 0.7f);
    EXPECT_GE(piece.sp, 0.2f);
    EXPECT_LE(piece.sp, 0.27f);
    EXPECT_FLOAT_EQ(piece.transform().local_scale().x, piece.scale);
    const Vec3 p = piece.transform().position();
    // The first step moves the piece by its rise less 0.013 of fall: with up at 0.5 the height
    // becomes 5.487.
    EXPECT_NEAR(p.y, 5 - 0.013f + piece.up, 1e-5f);
    EXPECT_NEAR(p.x, std::cos(piece.angle) * piece.sp, 1e-5f);
    EXPECT_NEAR(p.z, std::sin(piece.angle) * piece.sp, 1e-5f);

    // Created below the ground (deeper than its first rise): it lies down in its first step.
    auto& low = *spawn(weapon_templates::burned_piece, Vec3(40, -5, 0)).get<burned_piece_s>();
    // Taken before the step because the piece destroys itself in it; low must not be used
    // afterwards.
    ObjRef low_ref(low.object()), trail(low.part);
    step();
    EXPECT_FALSE(low_ref);
    ASSERT_TRUE(trail);
    EXPECT_EQ(trail->parent(), nullptr) << "its smoke stays where it fell";
    // The first piece is still in the air above height 5, so the only lying piece is the one from
    // x = 40.
    std::vector<Object*> lying = copies(weapon_templates::burned_piece2);
    ASSERT_EQ(lying.size(), 1u);
    EXPECT_NEAR(lying[0]->transform.position().x, 40, 1e-4f);
    ObjRef lying_ref(lying[0]);
    // Half a second is 38 steps: the smoke is still there after 36 and gone after 39.
    step(36);
    EXPECT_TRUE(trail);
    step(3);
    EXPECT_FALSE(trail) << "the smoke lingers half a second";
    step(300 - 39 - 1);  // 299 steps of its own
    EXPECT_TRUE(lying_ref);
    step();
    EXPECT_FALSE(lying_ref) << "a lying piece goes after 300 steps";
}

TEST_F(Explosion, LaserImpactShowsFor15StepsThenGoes) {
    load();
    auto& impact = *spawn(weapon_templates::bullet_exp(3), Vec3(0, 1, 100)).get<bullet3_exp_s>();
    ObjRef whole(impact.object());
    // The colour is written before alpha drops by 0.07, so step 14 shows 1 - 13 x 0.07 = 0.09. A
    // fifteenth reduction would bring alpha to -0.05, and in that step both balls are switched
    // off.
    step(14);
    EXPECT_TRUE(impact.ball_render->enabled && impact.ball2_render->enabled);
    EXPECT_NEAR(alpha_of(impact.ball_render, "_TintColor"), 1 - 13 * 0.07f, 1e-5f);
    EXPECT_FLOAT_EQ(alpha_of(impact.ball2_render, "_Color"), 0.8f);
    step();
    EXPECT_FALSE(impact.ball_render->enabled);
    EXPECT_FALSE(impact.ball2_render->enabled);
    EXPECT_NEAR(impact.transform().local_scale().x, 1 + 15 * 0.3f, 1e-4f);
    // Step 15 hides the balls but leaves the object in place for its sound; the two extra steps
    // are a margin.
    step(static_cast<int>(bullet3_exp_s::sound_linger * 76) + 2);
    EXPECT_FALSE(whole) << "removed once its sound has played";
}

TEST_F(Explosion, ShockerImpactGlowFollowsTheCameraWhileItShowsAndGoesAfter89Steps) {
    load();
    auto& impact = *spawn(weapon_templates::bullet_exp(5), Vec3(0, 1, 100)).get<bullet5_exp_s>();
    ObjRef whole(impact.object());
    Object& camera = *e.scene().find("real_camera");
    // Compares the directions from the impact to the glow and to the camera. A dot product near 1
    // means they agree, whatever the distances.
    auto glow_points_at_camera = [&] {
        const Vec3 at = impact.transform().position();
        const Vec3 d = glm::normalize(impact.particle->transform.position() - at);
        return glm::dot(d, glm::normalize(camera.transform.position() - at)) > 0.9999f;
    };
    step(29);
    EXPECT_TRUE(impact.ball1_rend->enabled);
    camera.transform.set_position(Vec3(-40, 10, 60));
    step();
    EXPECT_TRUE(glow_points_at_camera()) << "step 30 still follows";
    EXPECT_FALSE(impact.ball1_rend->enabled) << "the inner ball goes after 30 steps";
    // The camera jumps to the other side of the impact. A glow left in its old direction gives a
    // dot product of 81 / 3281, about 0.02, far below the bound.
    camera.transform.set_position(Vec3(40, 10, 60));
    step();
    EXPECT_FALSE(glow_points_at_camera()) << "alpha below 0: the glow stays put";
    // 31 steps have run, so this ends at step 88, the last before the removal, with a scale of 1 +
    // 88 x 0.15 = 14.2.
    step(88 - 31);
    ASSERT_TRUE(whole);
    EXPECT_NEAR(impact.transform().local_scale().x, 1 + 88 * 0.15f, 1e-3f) << "it keeps growing";
    step();
    EXPECT_FALSE(whole);
}

class ImpactSound : public OpponentFixture {};

TEST_F(ImpactSound, PlaysAtThePlayersEffectVolume) {
    // The stored value is a percentage: 40 becomes a volume of 0.4.
    profile().set_float("sound_value", 40);
    load();
    // Has to come before instantiate(), which looks the impact up by its template name.
    WeaponTemplates::register_templates(e.templates());
    Object* impact = e.scene().instantiate(Template(weapon_templates::bullet_exp(1)), Vec3(0, 1, 0), Quat(1, 0, 0, 0));
    ASSERT_NE(impact, nullptr);
    step();
    Object* sound = impact->child("sound");
    ASSERT_NE(sound, nullptr);
    EXPECT_FLOAT_EQ(sound->get<AudioSource>()->volume(), 0.4f);
}

}  // namespace
