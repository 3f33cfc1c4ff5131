/*
 * Registers the templates for the five weapon kinds: the projectile, its muzzle flash and its
 * firing sound. Each projectile has a function that fills an empty root object: projectile() adds
 * the kind's script and sets its tuning, then the function adds the visible parts and hands the
 * script those it refers to. Kinds count from 1 while the tables count from 0, and all the tables
 * keep the same order. register_templates() needs only a registry; register_all() also registers
 * the textures that the glowing parts use.
 */
#include "content/weapon_templates.hpp"

#include <array>

#include "content/effect_meshes.hpp"
#include "content/effect_particles.hpp"
#include "content/effect_parts.hpp"
#include "content/effect_templates.hpp"
#include "content/scene_sounds.hpp"
#include "content/weapon_template_names.hpp"
#include "content/weapon_textures.hpp"
#include "opponents/bullet1_s.hpp"
#include "opponents/bullet2_s.hpp"
#include "opponents/bullet3_s.hpp"
#include "opponents/bullet4_s.hpp"
#include "opponents/bullet5_s.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_emitter.hpp"

namespace sl {
namespace {
using P = EffectParts;
using M = EffectMeshes;

// Must outlast the flash's particles, as the whole object goes at this moment; its sparks live
// 0.25 seconds.
constexpr double flash_seconds = 0.6;

const std::array<WeaponTemplates::Tuning, 5> tunings{{
    {1.8f, 0.07f, 0.12f},  // fire gun: fast light tracers
    {1.5f, 0.22f, 0.12f},  // plasma
    {2.0f, 0.1f, 0.15f},   // laser: the fastest
    {1.7f, 0.2f, 0.1f},    // missile: slow to start, slow to turn
    {1.3f, 0.35f, 0.12f},  // shocker: a slow, heavy orb
}};

// The main colour of each kind, shared by its projectile and its muzzle flash so that the two
// match.
const std::array<Color, 5> hot{{
    {1, 0.72f, 0.25f, 1},
    {0.35f, 1, 0.6f, 1},
    {1, 0.25f, 0.2f, 1},
    {1, 0.6f, 0.2f, 1},
    {0.45f, 0.7f, 1, 1},
}};

const char* const shot_clips[] = {"shot_fire_gun", "shot_plasma", "shot_laser", "shot_missile", "shot_shocker"};

template <class Script>
Script& projectile(Object& root, int kind) {
    auto& b = root.add<Script>();
    const WeaponTemplates::Tuning& t = WeaponTemplates::tuning(kind);
    b.speed = t.speed;
    b.bullet_power = t.power;
    b.to_target = t.homing;
    b.exp = Template(weapon_templates::bullet_exp(kind));
    return b;
}

void trail(Object& root, Color c, float size, float life, float rate) {
    EffectParticles::glow_trail(P::child(root, "trail").add<ParticleEmitter>(), c, size, life, rate);
}

void fire_gun(Object& root) {
    auto& b = projectile<bullet1_s>(root, 1);
    Object& ball = P::core(root, "ball", M::ball(0.12f), Color{1, 0.9f, 0.6f, 1});
    // Hangs under the ball rather than the root, so it belongs to the part the script holds;
    // streak and trail stay with the root.
    P::glow(ball, "glow", M::glow_star(0.45f), hot[0], WeaponTextures::glow);
    P::glow(root, "streak", M::streak(1.8f, 0.28f), hot[0], WeaponTextures::glow);
    trail(root, hot[0], 0.22f, 0.12f, 140);
    b.ball = ball;
}

void plasma(Object& root) {
    auto& b = projectile<bullet2_s>(root, 2);
    // The script gets the core and both glowing quads, while the trail runs without it.
    b.base_mesh = P::core(root, "base_mesh", M::ball(0.28f), Color{0.55f, 1, 0.75f, 0.9f});
    b.plane = P::glow(root, "plane", M::glow_quad(0.75f), hot[1], WeaponTextures::shock_ring);
    b.plane2 = P::glow(root, "plane2", M::glow_quad(0.9f), Color{0.2f, 0.9f, 0.8f, 0.8f}, WeaponTextures::glow,
                       Vec3(0, 90, 0));
    trail(root, hot[1], 0.45f, 0.25f, 90);
}

void laser(Object& root) {
    auto& b = projectile<bullet3_s>(root, 3);
    // A thin pale beam inside a wider, longer red one gives a bright core with a coloured rim.
    b.base_mesh = P::glow(root, "base_mesh", M::beam(0.06f, 3.0f), Color{1, 0.75f, 0.7f, 1}, WeaponTextures::laser);
    b.ef_mesh = P::glow(root, "ef_mesh", M::beam(0.2f, 3.6f), Color{1, 0.12f, 0.1f, 0.7f}, WeaponTextures::laser);
    P::glow(root, "tip", M::glow_star(0.4f), hot[2], WeaponTextures::glow);
}

void missile(Object& root) {
    auto& b = projectile<bullet4_s>(root, 4);
    // Forward is +z, so body, flame and smoke are set further and further back, at -0.7, -0.8 and
    // -1.0.
    Object& body = P::child(root, "base_mesh", Vec3(0, 0, -0.7f));
    auto& r = body.add<MeshRenderer>(M::missile(), Material(MaterialKind::Lit, Color{1, 1, 1, 1}));
    r.cast_shadows = false;
    Object& flame = P::child(root, "flame", Vec3(0, 0, -0.8f));
    P::show(flame, M::glow_star(0.32f), P::glow_material(hot[3], WeaponTextures::glow));
    // The flame object carries both the star and this emitter, so the glow trail starts where the
    // flame is drawn.
    EffectParticles::glow_trail(flame.add<ParticleEmitter>(), hot[3], 0.3f, 0.08f, 120);
    EffectParticles::smoke_trail(P::child(root, "smoke", Vec3(0, 0, -1.0f)).add<ParticleEmitter>());
    b.base_mesh = body;
}

void shocker(Object& root) {
    auto& b = projectile<bullet5_s>(root, 5);
    b.ball1 = P::core(root, "ball1", M::ball(0.22f), Color{0.8f, 0.92f, 1, 1});
    b.ball2 = P::glow(root, "ball2", M::glow_star(0.5f), hot[4], WeaponTextures::shock_ring);
    // Two balls and this quad are handed to the script; as with plasma, the trail is not.
    b.part = P::glow(root, "part", M::glow_quad(0.9f), Color{0.35f, 0.6f, 1, 0.8f}, WeaponTextures::glow);
    trail(root, hot[4], 0.5f, 0.3f, 70);
}

// A flare at the muzzle with sparks thrown forward; the missile's and the
// shocker's come with smoke and a bigger glow.
void flash(Object& root, int kind) {
    // There is no range check here, unlike in tuning(), so the kind must be 1 to 5.
    const Color c = hot[static_cast<std::size_t>(kind - 1)];
    const float size = kind >= 4 ? 2.0f : 1.2f;
    EffectParticles::flash(root.add<ParticleEmitter>(), Color{c.r, c.g, c.b, 0.8f}, size, 0.14f);
    auto& sparks = P::child(root, "sparks").add<ParticleEmitter>();
    EffectParticles::sparks(sparks, c, 10, 9);
    // Set after the call above, so these values hold whatever it filled in: a narrow, brief spray
    // along the barrel.
    sparks.direction = Vec3(0, 0, 1);
    sparks.spread = 25;
    sparks.lifetime = 0.25f;
    // Smoke comes with kind 4 only, while the bigger flare applies to kinds 4 and 5.
    if (kind == 4) EffectParticles::smoke_puff(P::child(root, "smoke").add<ParticleEmitter>(), 6, 0.35f, 0.55f, 0.2f);
    // The flash removes itself, so whoever fires does not have to keep track of it.
    root.scene().destroy(root, flash_seconds);
}
}  // namespace

const WeaponTemplates::Tuning& WeaponTemplates::tuning(int kind) {
    // A kind out of range falls back to the first weapon: 0 and 6 both give row 0, while 3 gives
    // row 2.
    if (kind < 1 || kind > weapon_templates::kinds) kind = 1;
    return tunings[static_cast<std::size_t>(kind - 1)];
}

void WeaponTemplates::register_templates(TemplateRegistry& templates) {
    using namespace weapon_templates;
    templates.add(bullet(1), fire_gun);
    templates.add(bullet(2), plasma);
    templates.add(bullet(3), laser);
    templates.add(bullet(4), missile);
    templates.add(bullet(5), shocker);
    // A sixth kind needs a new row in tunings, hot and shot_clips along with the larger count, or
    // this loop and flash() would read past their ends.
    for (int kind = 1; kind <= kinds; ++kind) {
        // The kind is captured by value because the function runs after the loop variable is gone.
        templates.add(bullet_flash(kind), [kind](Object& root) { flash(root, kind); });
        register_one_shot(templates, sound_weapon(kind), shot_clips[kind - 1]);
    }
    EffectTemplates::register_templates(templates);
}

void WeaponTemplates::register_all(Engine& engine) {
    register_templates(engine.templates());
    WeaponTextures::register_all(engine);
}

}  // namespace sl
