/*
 * Registers, under each effect's name, a function that fills an empty root object with emitters,
 * meshes, a sound and, where needed, a script. Three of the impacts share burst_impact and differ
 * just in their burst_look table; the laser, the shocker and the explosions have builders of their
 * own. Scripts receive the child objects they work on through their fields. The explosion also
 * refers to other templates by name: big_explosion names the flying piece, and that one names the
 * lying piece.
 */
#include "content/effect_templates.hpp"

#include <utility>

#include "content/effect_meshes.hpp"
#include "content/effect_particles.hpp"
#include "content/effect_parts.hpp"
#include "content/scene_sounds.hpp"
#include "content/weapon_template_names.hpp"
#include "content/weapon_textures.hpp"
#include "opponents/big_exp_s.hpp"
#include "opponents/bullet3_exp_s.hpp"
#include "opponents/bullet5_exp_s.hpp"
#include "opponents/burned_piece2_s.hpp"
#include "opponents/burned_piece_s.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/templates.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_emitter.hpp"
#include "scenery/particle_resizer_s.hpp"

namespace sl {
namespace {
using P = EffectParts;
using M = EffectMeshes;
using Fx = EffectParticles;

// Gives each emitter a child of its own, so the presets of one effect can't overwrite each other.
ParticleEmitter& emitter(Object& root, const char* name) { return P::child(root, name).add<ParticleEmitter>(); }

// Kinds 1, 2 and 4: sparks, a flash, smoke and (the missile) fire, gone
// when they have faded.
struct burst_look {
    Color sparks;
    int spark_count;
    float spark_speed;
    Color flash;
    float flash_size, flash_life;
    int smoke_count;
    float smoke_size, smoke_life, smoke_darkness;
    // 0 means no fire emitter is made at all.
    int fire_count;
    const char* clip;
    // Becomes the destroy_time of the particle_resizer_s on the root, so it has to outlast the
    // longest particle life above.
    float steps;  // of its life
};

// Values are given by position, in the order of the burst_look fields; a new field in the middle
// would shift all three tables. Here 18 sparks fly at speed 6, the flash is 1.4 wide for 0.1, five
// smoke puffs follow, and the 0 before the clip leaves fire out.
const burst_look fire_gun_hit{{1, 0.8f, 0.35f, 1}, 18, 6, {1, 0.7f, 0.3f, 1}, 1.4f, 0.1f, 5, 0.3f, 0.7f, 0.3f, 0,
                              "impact_fire_gun", 114};
const burst_look plasma_hit{{0.4f, 1, 0.65f, 1}, 24, 7, {0.35f, 1, 0.7f, 1}, 2.0f, 0.16f, 4, 0.4f, 0.6f, 0.1f, 0,
                            "impact_plasma", 114};
// The one look with fire: 18 particles. It also has the most smoke and the longest life, 167 steps
// against 114, as its smoke lives 1.6 instead of 0.7 or less.
const burst_look missile_hit{{1, 0.65f, 0.25f, 1}, 16, 9, {1, 0.65f, 0.3f, 0.35f}, 2.4f, 0.14f, 14, 0.9f, 1.6f, 0.8f, 18,
                             "impact_missile", 167};

void burst_impact(Object& root, const burst_look& look) {
    Fx::flash(emitter(root, "flash"), look.flash, look.flash_size, look.flash_life);
    if (look.fire_count > 0) Fx::fire_burst(emitter(root, "fire"), look.fire_count, 1.3f, 6);
    Fx::smoke_puff(emitter(root, "smoke"), look.smoke_count, look.smoke_size, look.smoke_life, look.smoke_darkness);
    Fx::sparks(emitter(root, "sparks"), look.sparks, look.spark_count, look.spark_speed);
    P::impact_sound(root, look.clip);
    root.add<particle_resizer_s>().destroy_time = look.steps;
}

void laser_impact(Object& root) {
    auto& s = root.add<bullet3_exp_s>();
    // The script gets references to the parts built here, so a part that is renamed or replaced
    // must still be assigned to its field.
    s.ball = P::glow(root, "ball", M::glow_star(0.3f), Color{1, 0.25f, 0.2f, 1}, WeaponTextures::glow);
    s.ball2 = P::core(root, "ball2", M::ball(0.1f), Color{1, 0.8f, 0.75f, 0.8f});
    Fx::sparks(emitter(root, "sparks"), Color{1, 0.35f, 0.3f, 1}, 12, 6);
    P::impact_sound(root, "impact_laser");
}

void shocker_impact(Object& root) {
    auto& s = root.add<bullet5_exp_s>();
    const Color blue{0.45f, 0.7f, 1, 1};
    s.ball1 = P::core(root, "ball1", M::ball(0.2f), Color{0.8f, 0.92f, 1, 0.8f});
    s.ball2 = P::glow(root, "ball2", M::glow_star(0.45f), blue, WeaponTextures::glow);
    s.plane1 = P::glow(root, "plane1", M::glow_quad(0.6f), blue, WeaponTextures::shock_ring);
    // glow_quad faces along z; the turn of 90 degrees about y makes this ring face along x, so the
    // two rings cross.
    s.plane2 = P::glow(root, "plane2", M::glow_quad(0.6f), blue, WeaponTextures::shock_ring, Vec3(0, 90, 0));
    s.particle = P::glow(root, "particle", M::glow_quad(1.0f), Color{0.3f, 0.55f, 1, 0.7f}, WeaponTextures::glow);
    Fx::sparks(emitter(root, "sparks"), Color{0.6f, 0.85f, 1, 1}, 22, 8);
    P::impact_sound(root, "impact_shocker");
}

// A fireball of fire-coloured lumps in an orange glow, a blast of flame,
// sparks and dark smoke, and ten burning pieces thrown out by its script.
void big_explosion(Object& root) {
    auto& s = root.add<big_exp_s>();
    // Held by name; the template itself is registered below as flying_piece.
    s.burned_piece = Template(weapon_templates::burned_piece);
    s.ball1 = P::core(root, "ball1", M::fire_cluster(0.25f), Color{1, 1, 1, 1});
    s.ball2 = P::glow(root, "ball2", M::glow_star(3.0f), Color{1, 0.5f, 0.15f, 1}, WeaponTextures::glow);
    Fx::flash(emitter(root, "flash"), Color{1, 0.9f, 0.65f, 1}, 7, 0.22f);
    Fx::fire_burst(emitter(root, "fire"), 30, 1.4f, 9);
    Fx::sparks(emitter(root, "sparks"), Color{1, 0.7f, 0.3f, 1}, 40, 14);
    Fx::smoke_puff(emitter(root, "smoke"), 24, 1.5f, 2.4f, 0.85f);
}

int next_shard() {
    // One counter for flying and lying pieces together, giving 0, 1, 2, 0 and so on. The result
    // stays within the variants shard() is meant for, so no more than three shard meshes get
    // cached from here.
    static int k = 0;
    return k++ % 3;
}

void flying_piece(Object& root) {
    auto& s = root.add<burned_piece_s>();
    s.burned_piece2 = Template(weapon_templates::burned_piece2);
    root.add<MeshRenderer>(M::shard(next_shard()), Material(MaterialKind::Lit, Color{1, 1, 1, 1}));
    Object& part = P::child(root, "part");
    // Flames and smoke are two emitters on the same child, so the script reaches both through the
    // single object in part.
    Fx::flames(part.add<ParticleEmitter>(), 0.45f, 45);
    Fx::smoke_column(part.add<ParticleEmitter>(), 0.35f, 22, 0.8f);
    s.part = part;
}

void lying_piece(Object& root) {
    root.add<burned_piece2_s>();
    root.add<MeshRenderer>(M::shard(next_shard()), Material(MaterialKind::Lit, Color{1, 1, 1, 1}));
    Object& smoke = P::child(root, "smoke", Vec3(0, 0.2f, 0));
    // Weaker than on a flying piece: 10 flames a second instead of 45, and 6 puffs of smoke
    // instead of 22.
    Fx::flames(smoke.add<ParticleEmitter>(), 0.22f, 10);
    Fx::smoke_column(smoke.add<ParticleEmitter>(), 0.3f, 6, 0.6f);
}

// Gone after a second (the barrel removes it): everything fades by then.
void barrel_explosion(Object& root) {
    Fx::flash(emitter(root, "flash"), Color{1, 0.9f, 0.6f, 1}, 5, 0.18f);
    Fx::fire_burst(emitter(root, "fire"), 24, 1.2f, 8);
    Fx::sparks(emitter(root, "sparks"), Color{1, 0.7f, 0.3f, 1}, 30, 12);
    auto& smoke = emitter(root, "smoke");
    Fx::smoke_puff(smoke, 12, 1.0f, 0.9f, 0.8f);
    // Has to follow smoke_puff, which writes 0.4 to this field. The smaller variation keeps the
    // puffs' lives closer to 0.9.
    smoke.lifetime_random = 0.2f;
}

}  // namespace

void EffectTemplates::register_templates(TemplateRegistry& templates) {
    using namespace weapon_templates;
    // Kinds 3 and 5 are absent because they have scripted builders, registered after the loop.
    for (const auto& [kind, look] : {std::pair{1, &fire_gun_hit}, std::pair{2, &plasma_hit}, std::pair{4, &missile_hit}}) {
        // The life is checked at registration, with the template's name, and not when the first
        // shot lands.
        particle_resizer_s::check(look->steps, bullet_exp(kind));
        // Captures a copy of the pointer, not the loop variable, which is gone when the builder
        // runs. The look it points to is a constant at namespace scope and stays valid.
        templates.add(bullet_exp(kind), [look = look](Object& root) { burst_impact(root, *look); });
    }
    templates.add(bullet_exp(3), laser_impact);
    templates.add(bullet_exp(5), shocker_impact);
    templates.add(big_exp, big_explosion);
    templates.add(weapon_templates::burned_piece, flying_piece);
    templates.add(burned_piece2, lying_piece);
    templates.add(barrel_exp, barrel_explosion);
    register_one_shot(templates, sound_car_exp, "car_explosion");
    register_one_shot(templates, sound_shocker_ef, "shock_zap");
}

}  // namespace sl
