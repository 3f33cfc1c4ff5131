// Frames per second of the 3D renderer on a race-sized load: 200 meshes,
// 4 shadow-casting car-sized meshes, 2,000 particles, at 1280 x 720.
// Needs a display: xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench/bench_render
// (LIBGL_ALWAYS_SOFTWARE=1 for llvmpipe; LP_NUM_THREADS=2 for a two-core machine).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "../tests/render/test_meshes.hpp"
#include "platform/core/engine.hpp"
#include "platform/gui/gui_system.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/render_system.hpp"

namespace sl {
namespace {

// A car-sized low-poly mesh (about 800 triangles, like the game's procedural
// cars): a body block, a cabin, four wheels and lamps.
MeshPtr car_mesh() {
    auto m = std::make_shared<Mesh>();
    m->append(*test::box_mesh(Vec3(1.9f, 0.7f, 4.2f), Vec4(0.8f, 0.2f, 0.1f, 1)),
              glm::translate(Mat4(1.0f), Vec3(0, 0.6f, 0)));
    m->append(*test::box_mesh(Vec3(1.6f, 0.6f, 2.0f), Vec4(0.2f, 0.2f, 0.25f, 1)),
              glm::translate(Mat4(1.0f), Vec3(0, 1.2f, -0.3f)));
    const auto wheel = test::sphere_mesh(0.4f, 6, 12, Vec4(0.1f, 0.1f, 0.1f, 1));
    for (float x : {-0.95f, 0.95f})
        for (float z : {-1.4f, 1.4f})
            m->append(*wheel, glm::scale(glm::translate(Mat4(1.0f), Vec3(x, 0.4f, z)), Vec3(0.6f, 1, 1)));
    for (int i = 0; i < 6; ++i)
        m->append(*test::sphere_mesh(0.15f, 4, 8, Vec4(1, 0.9f, 0.5f, 1)),
                  glm::translate(Mat4(1.0f), Vec3(-0.6f + 0.24f * i, 0.7f, 2.1f)));
    return m;
}

struct Fixture {
    std::unique_ptr<Engine> engine;
    RenderSystem* render = nullptr;
    std::vector<Object*> cars;
    std::string failure;

    Fixture(int samples, bool adaptive, int hidden = 0) {
        if (!std::getenv("DISPLAY")) {
            failure = "no display: run under xvfb-run";
            return;
        }
        engine = std::make_unique<Engine>(false);
        engine->screen.width = 1280;
        engine->screen.height = 720;
        engine->add_system(std::make_unique<GuiSystem>());
        WindowOptions wo;
        wo.window_width = 1280;
        wo.window_height = 720;
        wo.msaa_samples = samples;
        wo.adaptive_quality = adaptive;
        try {
            auto rs = std::make_unique<RenderSystem>(*engine, wo);
            render = rs.get();
            engine->add_system(std::move(rs));
        } catch (const std::exception& e) {
            failure = e.what();
            engine.reset();
            return;
        }
        build(engine->scene());
        // Renderers out of view (behind the camera, beyond the shadow area): what
        // culling 1,500 renderers costs the CPU each frame and each fixed step.
        const MeshPtr block = test::box_mesh(Vec3(2));
        for (int i = 0; i < hidden; ++i) {
            Object& o = engine->scene().create("hidden");
            o.transform.set_position(Vec3(float(i % 30) * 4.0f - 60.0f, 1.0f, -150.0f - float(i / 30) * 4.0f));
            o.add<MeshRenderer>(block, Material(MaterialKind::Lit, Color{0.5f, 0.5f, 0.5f, 1}));
        }
        // Warm up shaders and particles; adaptive quality settles in this time.
        for (int i = 0; i < (adaptive ? 330 : 60); ++i) frame();
    }

    void build(Scene& s) {
        s.create("look").add<RenderSettings>();
        Object& sun = s.create("sun");
        sun.transform.set_euler_angles(Vec3(50, 60, 0));
        sun.add<Light>();

        Material ground(MaterialKind::Lit, Color{0.42f, 0.55f, 0.30f, 1});
        ground.pattern = Pattern::Noise;
        ground.pattern_scale = 0.35f;
        s.create("ground").add<MeshRenderer>(test::plane_mesh(800, 40), ground).cast_shadows = false;

        // 200 scenery meshes along both sides of a straight, as a track would have
        // (walls, barrels, poles, rocks); about 160 in view at a time.
        const MeshPtr box = test::box_mesh(Vec3(1.5f, 2, 1.5f));
        const MeshPtr ball = test::sphere_mesh(1.0f, 6, 12);
        for (int i = 0; i < 200; ++i) {
            Object& o = s.create("scenery");
            const float side = (i % 2) ? 1.0f : -1.0f;
            o.transform.set_position(Vec3(side * (9.0f + float(i % 7)), 1.0f, -60.0f + float(i / 2) * 3.0f));
            o.transform.set_euler_angles(Vec3(0, float(i * 37 % 360), 0));
            const Color c{0.4f + 0.5f * float(i % 3) / 2, 0.45f, 0.3f + 0.6f * float(i % 5) / 4, 1};
            auto& r = o.add<MeshRenderer>((i % 3) ? box : ball, Material(MaterialKind::Lit, c));
            r.cast_shadows = (i % 4) == 0;
        }
        const MeshPtr car = car_mesh();
        for (int i = 0; i < 4; ++i) {
            Object& o = s.create("car");
            o.transform.set_position(Vec3(-3.0f + 2.0f * float(i), 0, 6.0f + 5.0f * float(i)));
            o.add<MeshRenderer>(car, Material(MaterialKind::Lit, Color{1, 1, 1, 1}));
            // Two emitters per car, 250 particles each: tyre smoke and a nitro flame.
            for (int k = 0; k < 2; ++k) {
                Object& e = s.create("fx", &o);
                e.transform.set_local_position(Vec3(k ? 0.6f : -0.6f, 0.4f, -2.2f));
                e.transform.set_local_euler_angles(Vec3(-30, 180, 0));
                auto& em = e.add<ParticleEmitter>();
                em.material = k ? Material(MaterialKind::Additive, Color{1, 0.6f, 0.2f, 0.8f})
                                : Material(MaterialKind::Transparent, Color{0.5f, 0.5f, 0.5f, 0.5f});
                em.rate = 250;
                em.lifetime = 1.0f;
                em.max_particles = 250;
                em.start_speed = k ? 6.0f : 1.5f;
                em.spread = k ? 8.0f : 30.0f;
                em.start_size = k ? 0.4f : 0.3f;
                em.end_size = k ? 0.1f : 1.0f;
                em.end_color = Color{1, 1, 1, 0};
            }
            cars.push_back(&o);
        }
        Object& cam = s.create("camera");
        cam.transform.set_position(Vec3(0, 4, -8));
        cam.transform.look_at(Vec3(0, 1, 12));
        cam.add<Camera>();
    }

    // One frame; the cars weave, so poses and shadows change.
    void frame() {
        t += 1.0f / 60.0f;
        for (std::size_t i = 0; i < cars.size(); ++i)
            cars[i]->transform.set_position(
                Vec3(-3.0f + 2.0f * float(i) + std::sin(t + float(i)), 0, 6.0f + 5.0f * float(i)));
        engine->frame(1.0 / 60.0);
    }
    float t = 0;
};

// One fixture per run (one engine at a time): samples, adaptive quality, motion blur.
void BM_RenderFrame(benchmark::State& state, int samples, bool adaptive, bool blur, int hidden = 0) {
    Fixture f(samples, adaptive, hidden);
    if (!f.engine) {
        state.SkipWithError(f.failure.c_str());
        return;
    }
    RenderSettings::ensure(f.engine->scene()).motion_blur = blur;
    for (auto _ : state) f.frame();
    const RenderStats& st = f.render->stats();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = st.draw_calls;
    state.counters["meshes"] = st.meshes_drawn;
    state.counters["culled"] = st.meshes_culled;
    state.counters["casters"] = st.shadow_casters;
    state.counters["particles"] = st.particles;
    state.counters["msaa"] = f.render->msaa_samples();
}
BENCHMARK_CAPTURE(BM_RenderFrame, msaa4, 4, false, false)->Iterations(240)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderFrame, msaa2, 2, false, false)->Iterations(240)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderFrame, no_msaa, 0, false, false)->Iterations(240)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderFrame, adaptive, 4, true, false)->Iterations(240)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderFrame, adaptive_blur, 4, true, true)->Iterations(240)->UseRealTime()->Unit(benchmark::kMillisecond);
// The same frame with 1,300 more renderers out of view: 1,500 in all.
BENCHMARK_CAPTURE(BM_RenderFrame, no_msaa_1500_renderers, 0, false, false, 1300)
    ->Iterations(240)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sl
