/*
 * Paints three pictures in pure white whose shape lies in the alpha alone, and hands each painter
 * to the texture library with its key and pixel size. The painters take their geometry from the
 * same size constants that are registered, so canvas and drawing change together. Without a render
 * system nothing is registered.
 */
#include "content/weapon_textures.hpp"

#include <cairo.h>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/texture_library.hpp"

namespace sl {
namespace {
constexpr int glow_size = 64;
constexpr int laser_width = 16, laser_height = 64;
constexpr int ring_size = 128;
constexpr double tau = 6.283185307179586;

// White at the centre, fading smoothly to nothing at the edge.
void paint_glow(cairo_t* cr) {
    const double c = glow_size * 0.5;
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c);
    for (int k = 0; k <= 8; ++k) {
        // Alpha falls with the fourth power of the distance left: halfway out fade is 0.25 and
        // alpha 0.0625, and at the rim it is exactly 0.
        const double t = k / 8.0, fade = (1 - t) * (1 - t);
        cairo_pattern_add_color_stop_rgba(g, t, 1, 1, 1, fade * fade);
    }
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

// Bright bands across the beam with dim gaps; the beam scrolls them.
void paint_laser(cairo_t* cr) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, laser_height);
    // The first and last bands are equal, so the picture's two ends match when it repeats along
    // the beam.
    const double bands[] = {1.0, 0.35, 0.8, 0.2, 1.0};
    for (int k = 0; k < 5; ++k) cairo_pattern_add_color_stop_rgba(g, k / 4.0, 1, 1, 1, bands[k]);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

// A crackling ring: a soft halo with jagged arcs on it.
void paint_ring(cairo_t* cr) {
    const double c = ring_size * 0.5;
    // The halo runs from radius 28.8 to 64 and is brightest midway, at 46.4 pixels.
    cairo_pattern_t* halo = cairo_pattern_create_radial(c, c, c * 0.45, c, c, c);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(halo, 0.5, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(halo, 1, 1, 1, 1, 0);
    cairo_set_source(cr, halo);
    cairo_paint(cr);
    cairo_pattern_destroy(halo);
    cairo_set_line_width(cr, 2.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    // A fixed seed gives the same ring on every painting.
    unsigned seed = 11;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>((seed >> 8) & 0xffff) / 65535.0;
    };
    for (int arc = 0; arc < 3; ++arc) {
        const int points = 40;
        for (int k = 0; k <= points; ++k) {
            const double a = tau * k / points + arc * 0.7;
            // The radius stays within 0.64 to 0.80 of c, about 41 to 51 pixels, so the arcs wander
            // around the brightest part of the halo.
            const double r = c * (0.72 + (next() - 0.5) * 0.16);
            const double x = c + std::cos(a) * r, y = c + std::sin(a) * r;
            if (k == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        // Stroking also clears the path, so the next arc starts afresh.
        cairo_stroke(cr);
    }
}
}  // namespace

void WeaponTextures::register_all(Engine& engine) {
    auto* render = engine.system<RenderSystem>();
    if (!render) return;
    TextureLibrary& lib = render->textures();
    lib.register_generated(glow, glow_size, glow_size, paint_glow);
    lib.register_generated(laser, laser_width, laser_height, paint_laser);
    lib.register_generated(shock_ring, ring_size, ring_size, paint_ring);
}

}  // namespace sl
