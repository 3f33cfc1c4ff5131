#pragma once
#include "platform/render/material.hpp"

namespace sl {

class ParticleEmitter;

// Settings of the particle emitters and glowing parts that cars carry. The
// emitters start switched off: the car scripts turn them on.
struct CarEffects {
    static void nitro_flame(ParticleEmitter& e);
    static void tire_smoke(ParticleEmitter& e);
    static void drive_dust(ParticleEmitter& e);
    // level 1: grey smoke, 2: black smoke, 3: fire
    static void damage(ParticleEmitter& e, int level);
    static void wreck_fire(ParticleEmitter& e);

    static Material paint();       // the lit body, coloured by its vertices
    static Material lamp();        // additive glow with "_TintColor" alpha 0 (off)
    static Material shock_shell(); // additive, scrolled main texture
};

}  // namespace sl
