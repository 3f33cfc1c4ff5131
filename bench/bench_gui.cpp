// A GUI pass as busy as the game's fullest screens: 300 textured rectangles
// and 100 labels at 1280 x 720, drawn offscreen (run under Xvfb for Mesa).
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <epoxy/gl.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/log.hpp"
#include "platform/render/gui_renderer.hpp"
#include "platform/render/offscreen_gl.hpp"

namespace {

// Shared by the offscreen surface, the recorded layout and the draw calls, so that all three agree
// on the size.
constexpr int W = 1280, H = 720;

// Eight button-like pictures and a background, drawn with cairo.
void register_pictures(sl::TextureLibrary& lib) {
    for (int i = 0; i < 8; ++i) {
        lib.register_generated("button" + std::to_string(i), 256, 96, [i](cairo_t* cr) {
            cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 96);
            // Red rises from 0.2 to 0.9 and blue falls from 0.9 to 0.2 over the eight pictures, so
            // each button has its own colour.
            cairo_pattern_add_color_stop_rgba(p, 0, 0.2 + 0.1 * i, 0.5, 0.9 - 0.1 * i, 1);
            cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.1, 0.2, 0.8);
            // A rounded rectangle: four quarter circles of radius 20, centred 20 in from the edges
            // (236 = 256 - 20, 76 = 96 - 20). Cairo joins each arc to the one before with a
            // straight line, so their order, clockwise from the top right, makes the sides.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 236, 20, 20, -M_PI / 2, 0);
            cairo_arc(cr, 236, 76, 20, 0, M_PI / 2);
            cairo_arc(cr, 20, 76, 20, M_PI / 2, M_PI);
            cairo_arc(cr, 20, 20, 20, M_PI, 1.5 * M_PI);
            cairo_close_path(cr);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            // The context holds its own reference to its source, so this only drops ours; without
            // it the pattern would leak.
            cairo_pattern_destroy(p);
        });
    }
    lib.register_generated("background", 1280, 720, [](cairo_t* cr) {
        // The outer radius of 800 is beyond the corners, which lie about 734 from the centre, so
        // the gradient covers the whole picture.
        cairo_pattern_t* p = cairo_pattern_create_radial(640, 360, 50, 640, 360, 800);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.3, 0.3, 0.35);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.05, 0.05, 0.1);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    });
}

const char* const texts[] = {"START RACE", "$1,250,000", "Гонка", "选择赛事", "Lap 2/3", "BEST 01:23.45",
                             "Garage", "Магазин", "Nitro x3", "Place 1 of 6"};

// Scripts' order: each draws its picture, then its text; a few depths.
void record(sl::Gui& gui) {
    gui.begin_frame(W, H);
    gui.depth = 1000;
    gui.draw_texture(sl::Rect{0, 0, W, H}, "background");
    sl::TextStyle style;
    style.align = sl::Align::MiddleCenter;
    int labels = 0;
    // 299 pictures and the background make the 300 rectangles. Everything is computed from i, so
    // each pass records the same frame and passes can be compared.
    for (int i = 0; i < 299; ++i) {
        gui.begin_script();
        gui.depth = (i % 3) * 10;
        // Multiplying by a number and taking the remainder scatters sizes and places without a
        // random generator. Widths are 60 to 219 and heights 24 to 83; i = 10 gives a 110 x 74
        // rectangle at (970, 610).
        const float w = 60 + (i * 37) % 160, h = 24 + (i * 53) % 60;
        const sl::Rect r{float((i * 97) % (W - 200)), float((i * 61) % (H - 80)), w, h};
        if (i % 7 == 0) gui.rotate_about_pivot(float(i % 30) - 15, r.x + w / 2, r.y + h / 2);
        // Opacity steps through 0.6, 0.7, 0.8, 0.9 and 1.0.
        gui.color = sl::Color{1, 1, 1, 0.6f + 0.4f * float(i % 5) / 4};
        gui.draw_texture(r, "button" + std::to_string(i % 8));
        // Multiples of three from 0 to 297 give exactly 100 labels, all at depth 0. Their sizes
        // cycle through 16, 22, 28 and 34.
        if (i % 3 == 0 && labels < 100) {
            style.size = 16 + float(i % 4) * 6;
            gui.label(r, texts[i % 10], style);
            ++labels;
        }
    }
    for (; labels < 100; ++labels) {
        gui.begin_script();
        style.size = 18;
        gui.label(sl::Rect{float(labels * 12), float(600 + labels % 5 * 20), 200, 20}, texts[labels % 10], style);
    }
}

void BM_GuiPass(benchmark::State& state) {
    sl::Log::set_echo(false);
    // Static, because the benchmark library may call this function several times while it settles
    // the iteration count; the GL surface is then made only once.
    static sl::OffscreenGl gl(W, H);
    if (!gl.error().empty()) {
        state.SkipWithError(gl.error().c_str());
        return;
    }
    sl::TextureLibrary textures;
    register_pictures(textures);
    // The renderer is declared after the textures it is given, so it is destroyed before them.
    sl::GuiRenderer renderer(textures);
    sl::Gui gui;
    gl.bind();
    record(gui);
    renderer.draw(gui, W, H);  // pictures and glyphs are made once, before timing
    glFinish();
    for (auto _ : state) {
        record(gui);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.draw(gui, W, H);
        // Waits until GL has finished drawing; without it the loop could time little more than the
        // queuing of commands.
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = renderer.draw_calls();
}
// Wall time, since rendering may run on other threads or on the GPU, where this thread's CPU time
// does not count it. The fps rate uses the same clock.
BENCHMARK(BM_GuiPass)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same labels laid out without GL: the per-frame CPU share of text.
void BM_LayOut100Labels(benchmark::State& state) {
    sl::FontAtlas atlas;
    sl::TextLayout layout(atlas);
    std::vector<sl::GlyphQuad> quads;
    sl::TextStyle style;
    style.align = sl::Align::MiddleCenter;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so later passes need not grow it again.
        quads.clear();
        for (int i = 0; i < 100; ++i) {
            // Four sizes against ten texts repeat after 20 labels, so a pass lays out 20 different
            // pairs of text and size, five times each.
            style.size = 16 + float(i % 4) * 6;
            layout.layout(texts[i % 10], style, sl::Rect{0, 0, 200, 40}, 1, quads);
        }
        benchmark::DoNotOptimize(quads.data());
    }
}
BENCHMARK(BM_LayOut100Labels)->Unit(benchmark::kMicrosecond);

}  // namespace
