/*
 * Writes presets into an emitter the caller owns; nothing is kept here. One-time effects start
 * with burst_of, which turns the steady rate off, while trails, flames and columns set a rate and
 * a particle cap instead. Fields a preset doesn't mention keep the value the emitter already had,
 * so presets are meant for a fresh emitter, and a caller's own adjustments must come after the
 * call.
 */
#include "content/effect_particles.hpp"

#include "platform/render/particle_emitter.hpp"

namespace sl {
namespace {
// Keeps the hue and replaces the alpha, so a particle fades out without drifting towards black.
Color faded(Color c, float alpha) { return Color{c.r, c.g, c.b, alpha}; }

void burst_of(ParticleEmitter& e, int count) {
    e.rate = 0;
    e.burst = count;
    // The cap equals the burst, so all of its particles fit at once and no room is held for more.
    e.max_particles = count;
    e.emitting = true;
}
}  // namespace

void EffectParticles::sparks(ParticleEmitter& e, Color hot, int count, float speed) {
    burst_of(e, count);
    e.lifetime = 0.45f, e.lifetime_random = 0.5f;
    e.start_speed = speed, e.speed_random = 0.6f;
    e.spread = 180;
    e.direction = Vec3(0, 1, 0);
    e.gravity = Vec3(0, -14, 0);
    e.drag = 1.5f;
    e.start_size = 0.16f, e.end_size = 0.04f;
    // Green and blue drop faster than red, so sparks redden as they fade: (1, 0.8, 0.35) ends at
    // (1, 0.32, 0.07) with alpha 0.
    e.start_color = hot, e.end_color = faded(Color{hot.r, hot.g * 0.4f, hot.b * 0.2f, 1}, 0);
    e.material = Material(MaterialKind::Additive);
}

void EffectParticles::flash(ParticleEmitter& e, Color hot, float size, float life) {
    burst_of(e, 3);
    e.lifetime = life, e.lifetime_random = 0.3f;
    e.start_speed = 0.5f;
    e.spread = 180;
    e.start_radius = size * 0.15f;
    e.start_size = size, e.end_size = size * 0.3f;
    e.start_color = hot, e.end_color = faded(hot, 0);
    // The flash stays with its object instead of being left behind in the world when that object
    // moves.
    e.world_space = false;
    e.material = Material(MaterialKind::Additive);
}

void EffectParticles::smoke_puff(ParticleEmitter& e, int count, float size, float life, float darkness) {
    burst_of(e, count);
    e.lifetime = life, e.lifetime_random = 0.4f;
    e.start_speed = 2.2f, e.speed_random = 0.7f;
    e.spread = 180;
    e.start_radius = size * 0.3f;
    e.gravity = Vec3(0, 1.5f, 0);
    e.drag = 2.5f;
    // Soft puffs: they swell to four times their size as they fade.
    e.start_size = size * 1.3f, e.end_size = size * 4;
    // Darkness runs from 0 (grey 0.62) to 1 (grey 0.2). At 0.8 the puff starts at about 0.28 and
    // lightens to 0.36 as it thins out.
    const float g = 0.62f - 0.42f * darkness;
    e.start_color = Color{g, g, g, 0.6f}, e.end_color = Color{g * 1.25f, g * 1.25f, g * 1.25f, 0};
    e.material = Material(MaterialKind::Transparent);
}

void EffectParticles::fire_burst(ParticleEmitter& e, int count, float size, float speed) {
    burst_of(e, count);
    e.lifetime = 0.55f, e.lifetime_random = 0.4f;
    e.start_speed = speed, e.speed_random = 0.6f;
    e.spread = 180;
    e.start_radius = size * 0.3f;
    e.drag = 3.5f;
    e.gravity = Vec3(0, 3, 0);
    e.start_size = size, e.end_size = size * 1.8f;
    e.start_color = Color{1, 0.5f, 0.12f, 0.55f}, e.end_color = Color{0.6f, 0.08f, 0.02f, 0};
    e.material = Material(MaterialKind::Additive);
}

void EffectParticles::glow_trail(ParticleEmitter& e, Color hot, float size, float life, float rate) {
    e.rate = rate;
    e.lifetime = life, e.lifetime_random = 0.3f;
    e.start_speed = 0.2f;
    e.spread = 180;
    e.start_size = size, e.end_size = size * 0.2f;
    e.start_color = hot, e.end_color = faded(hot, 0);
    // The cap has to cover rate times life, the number alive at once: a rate of 100 with a life of
    // 0.5 needs about 50.
    e.max_particles = 80;
    e.material = Material(MaterialKind::Additive);
}

void EffectParticles::smoke_trail(ParticleEmitter& e) {
    // 70 a second for 1.1 seconds is about 77 alive, which leaves room under the cap of 120.
    e.rate = 70;
    e.lifetime = 1.1f, e.lifetime_random = 0.3f;
    e.start_speed = 0.4f;
    e.spread = 180;
    e.drag = 1;
    e.gravity = Vec3(0, 0.6f, 0);
    e.start_size = 0.5f, e.end_size = 2.4f;
    e.start_color = Color{0.62f, 0.6f, 0.58f, 0.7f}, e.end_color = Color{0.75f, 0.75f, 0.75f, 0};
    e.max_particles = 120;
    e.material = Material(MaterialKind::Transparent);
}

void EffectParticles::flames(ParticleEmitter& e, float size, float rate) {
    e.rate = rate;
    e.lifetime = 0.35f, e.lifetime_random = 0.4f;
    e.start_speed = 1.2f, e.speed_random = 0.5f;
    // A narrow cone around straight up, unlike the bursts, whose spread of 180 covers every
    // direction.
    e.spread = 35;
    e.direction = Vec3(0, 1, 0);
    e.start_radius = size * 0.3f;
    e.start_size = size, e.end_size = size * 0.3f;
    e.start_color = Color{1, 0.75f, 0.3f, 1}, e.end_color = Color{1, 0.2f, 0.03f, 0};
    e.max_particles = 60;
    e.material = Material(MaterialKind::Additive);
}

void EffectParticles::smoke_column(ParticleEmitter& e, float size, float rate, float darkness) {
    e.rate = rate;
    e.lifetime = 1.6f, e.lifetime_random = 0.3f;
    e.start_speed = 1.6f, e.speed_random = 0.5f;
    e.spread = 25;
    e.direction = Vec3(0, 1, 0);
    e.drag = 0.8f;
    e.start_radius = size * 0.4f;
    e.start_size = size, e.end_size = size * 3;
    // A darker scale than smoke_puff's: 0.5 at darkness 0 down to 0.08 at 1. The grey stays the
    // same over the particle's life; only alpha and size change.
    const float g = 0.5f - 0.42f * darkness;
    e.start_color = Color{g, g, g, 0.6f}, e.end_color = Color{g, g, g, 0};
    e.max_particles = 90;
    e.material = Material(MaterialKind::Transparent);
}

}  // namespace sl
