/*
 * Paints the lava and shock shell pictures with cairo and registers them, along with the track
 * maps, in the renderer's texture library. The painters draw their shapes from a small random
 * generator with a fixed seed, so a picture comes out the same on each run. When the engine has no
 * render system the registering functions return without doing anything.
 */
#include "content/race_textures.hpp"

#include <cairo.h>
#include <cmath>

#include "content/mini_map.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/texture_library.hpp"

namespace sl {
namespace {
constexpr int kLavaSize = 128;
constexpr int kShellSize = 64;

// A linear congruential generator whose state wraps around as unsigned arithmetic does. The low 8
// bits are dropped because they repeat after short cycles; the 24 bits left are divided by 2^24 -
// 1, giving 0 to 1 with both ends included.
struct Lcg {
    unsigned state;
    double next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>((state >> 8) & 0xffffff) / 16777215.0;
    }
};

// Glowing blobs on a dark crust, drawn wrapped so the picture tiles.
void paint_lava(cairo_t* cr) {
    const double size = kLavaSize;
    cairo_set_source_rgb(cr, 0.45, 0.06, 0.02);
    cairo_paint(cr);
    Lcg rng{7};
    for (int i = 0; i < 40; ++i) {
        // The draws happen in the order written, so adding or moving one changes the blobs that
        // follow and the cracks after them.
        const double x = rng.next() * size, y = rng.next() * size, r = 6 + rng.next() * 18;
        const double hot = rng.next();
        // Nine copies, one picture width or height apart, let a blob that crosses an edge reappear
        // on the opposite side. At x = 5 with r = 10 it sticks out on the left, and the copy at x
        // = 133 fills columns 123 to 128 on the right.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const double cx = x + dx * size, cy = y + dy * size;
                cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
                cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.85 * hot + 0.3, 0.2 * hot, 0.9);
                cairo_pattern_add_color_stop_rgba(g, 0.6, 1.0, 0.35, 0.02, 0.6);
                cairo_pattern_add_color_stop_rgba(g, 1, 0.6, 0.1, 0.0, 0);
                cairo_set_source(cr, g);
                cairo_arc(cr, cx, cy, r, 0, 6.2832);
                cairo_fill(cr);
                // The context holds its own reference to the pattern, so this drops ours. Without
                // it the 360 patterns made here would leak.
                cairo_pattern_destroy(g);
            }
    }
    cairo_set_line_width(cr, 2.5);
    for (int i = 0; i < 14; ++i) {
        double x = rng.next() * size, y = rng.next() * size;
        cairo_set_source_rgba(cr, 0.12, 0.04, 0.03, 0.8);
        cairo_move_to(cr, x, y);
        for (int k = 0; k < 4; ++k) {
            // Each step of a crack moves at most 15 pixels either way along an axis.
            x += (rng.next() - 0.5) * 30;
            y += (rng.next() - 0.5) * 30;
            cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
    }
}

// Bright zigzag sparks on black: drawn additively, black shows nothing.
void paint_shell(cairo_t* cr) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    Lcg rng{3};
    cairo_set_line_width(cr, 1.6);
    for (int i = 0; i < 10; ++i) {
        double x = rng.next() * kShellSize, y = rng.next() * kShellSize;
        // Red varies from 0.5 to 1, so the sparks range from cyan to nearly white.
        cairo_set_source_rgba(cr, 0.5 + rng.next() * 0.5, 0.9, 1.0, 1);
        cairo_move_to(cr, x, y);
        for (int k = 0; k < 5; ++k) {
            x += (rng.next() - 0.5) * 22;
            y += (rng.next() - 0.5) * 22;
            cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
    }
}

// Gives null when there is no render system, which callers must check for.
TextureLibrary* library(Engine& engine) {
    auto* render = engine.system<RenderSystem>();
    return render ? &render->textures() : nullptr;
}
}  // namespace

void RaceTextures::register_common(Engine& engine) {
    TextureLibrary* lib = library(engine);
    if (!lib) return;
    lib->register_generated(lava, kLavaSize, kLavaSize, paint_lava);
    lib->register_generated(shock_shell, kShellSize, kShellSize, paint_shell);
}

void RaceTextures::register_map(Engine& engine, const std::string& name, const MiniMap& map) {
    TextureLibrary* lib = library(engine);
    if (!lib) return;
    // The map is captured by value, so the painter does not depend on the caller's map staying
    // alive.
    lib->register_generated(name, MiniMap::picture_size, MiniMap::picture_size, [map](cairo_t* cr) { map.paint(cr); });
}

}  // namespace sl
