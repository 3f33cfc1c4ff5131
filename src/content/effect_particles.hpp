#pragma once
#include "platform/gui/gui_types.hpp"

namespace sl {

class ParticleEmitter;

// Settings of the particle emitters of projectiles, flashes, impacts and
// explosions. Bursts fire once when their object appears; trails emit for
// as long as their object lives.
struct EffectParticles {
    // A spray of hot sparks that fall.
    static void sparks(ParticleEmitter& e, Color hot, int count, float speed);
    // A few big glowing particles that flare and shrink: a flash.
    static void flash(ParticleEmitter& e, Color hot, float size, float life);
    // A puff of smoke that rises and spreads.
    static void smoke_puff(ParticleEmitter& e, int count, float size, float life, float darkness);
    // Fire blown outward in every direction.
    static void fire_burst(ParticleEmitter& e, int count, float size, float speed);
    // A glowing trail left in the world behind a moving object.
    static void glow_trail(ParticleEmitter& e, Color hot, float size, float life, float rate);
    // Grey smoke left behind a missile.
    static void smoke_trail(ParticleEmitter& e);
    // Flames and smoke that keep coming from a burning thing.
    static void flames(ParticleEmitter& e, float size, float rate);
    static void smoke_column(ParticleEmitter& e, float size, float rate, float darkness);
};

}  // namespace sl
