/*
 * Sets up the particle emitters and materials that car parts are built with. Each emitter function
 * overwrites the settings of the emitter it is given, and two of them start from another effect
 * and then change a few values, so the order of those assignments matters. The materials are
 * returned by value for the caller to put on a renderer.
 */
#include "content/car_effects.hpp"

#include "content/race_textures.hpp"
#include "platform/render/particle_emitter.hpp"

namespace sl {

// Blows backwards, as z is forward. 90 particles a second living 0.25 s make about 23 at once,
// well under the cap of 60.
void CarEffects::nitro_flame(ParticleEmitter& e) {
    e.emitting = false;
    e.rate = 90;
    e.lifetime = 0.25f;
    e.start_speed = 7;
    e.spread = 7;
    e.direction = Vec3(0, 0, -1);
    e.start_size = 0.4f, e.end_size = 0.1f;
    e.start_color = Color{0.45f, 0.75f, 1, 1}, e.end_color = Color{0.3f, 0.25f, 1, 0};
    e.material = Material(MaterialKind::Additive);
    e.max_particles = 60;
}

void CarEffects::tire_smoke(ParticleEmitter& e) {
    e.emitting = false;
    e.rate = 28;
    e.lifetime = 1.3f, e.lifetime_random = 0.3f;
    e.start_speed = 1.5f, e.speed_random = 0.5f;
    e.spread = 45;
    e.direction = Vec3(0, 0.5f, -1);
    e.drag = 1.2f;
    e.start_size = 0.6f, e.end_size = 2.4f;
    e.start_color = Color{0.86f, 0.86f, 0.86f, 0.5f}, e.end_color = Color{0.92f, 0.92f, 0.92f, 0};
    e.material = Material(MaterialKind::Transparent);
    e.max_particles = 60;
}

// Starts from the tyre smoke, so spread, drag, sizes and the emitter being off are inherited; the
// changes must come after that call.
void CarEffects::drive_dust(ParticleEmitter& e) {
    tire_smoke(e);
    e.rate = 14;
    e.lifetime = 0.9f;
    e.start_color = Color{0.72f, 0.66f, 0.56f, 0.3f}, e.end_color = Color{0.75f, 0.7f, 0.6f, 0};
}

// Levels 1 and 2 differ in grey tone alone. Level 3 swaps slow, swelling smoke for short, fast
// flames that shrink; any other value is treated as dark smoke.
void CarEffects::damage(ParticleEmitter& e, int level) {
    e.emitting = false;
    e.rate = level == 3 ? 30.0f : 11.0f;
    e.lifetime = level == 3 ? 0.5f : 1.9f;
    e.lifetime_random = 0.3f;
    e.start_speed = level == 3 ? 2.5f : 1.6f;
    e.spread = 18;
    e.direction = Vec3(0, 1, 0);
    e.drag = level == 3 ? 0.0f : 0.9f;
    // Smoke: soft puffs that swell and thin out as they rise.
    e.start_size = level == 3 ? 0.5f : 0.9f, e.end_size = level == 3 ? 0.15f : 3.4f;
    if (level == 3) {
        e.start_color = Color{1, 0.75f, 0.25f, 1}, e.end_color = Color{1, 0.2f, 0.05f, 0};
        e.material = Material(MaterialKind::Additive);
    } else {
        // The puffs lighten by 1.3 as they fade: 0.6 ends at 0.78, and 0.24 at about 0.31.
        const float g = level == 1 ? 0.6f : 0.24f;
        e.start_color = Color{g, g, g, 0.5f}, e.end_color = Color{g * 1.3f, g * 1.3f, g * 1.3f, 0};
        e.material = Material(MaterialKind::Transparent);
    }
    e.max_particles = 50;
}

// Switches the emitter on after damage() has switched it off; in the other order the wreck would
// not burn.
void CarEffects::wreck_fire(ParticleEmitter& e) {
    damage(e, 3);
    e.emitting = true;
    e.rate = 40;
    e.start_radius = 0.8f;
    e.start_size = 0.9f;
}

// White leaves the vertex colours of the mesh unchanged, so one material suits all paints.
Material CarEffects::paint() {
    Material m(MaterialKind::Lit, Color{1, 1, 1, 1});
    m.specular = 0.45f;
    m.shininess = 32;
    return m;
}

Material CarEffects::lamp() {
    Material m(MaterialKind::Additive);
    m.set_color("_TintColor", Color{1, 1, 1, 0});
    return m;
}

Material CarEffects::shock_shell() {
    Material m(MaterialKind::Additive);
    m.set_color("_TintColor", Color{0.55f, 0.85f, 1, 0.8f});
    m.main_texture = RaceTextures::shock_shell;
    m.double_sided = true;
    return m;
}

}  // namespace sl
