#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/gui/gui_system.hpp"
#include "platform/render/adaptive_quality.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/image_file.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/texture_library.hpp"
#include "platform/render/trail.hpp"
#include "render/test_meshes.hpp"

namespace sl {
namespace {

struct Rgb {
    float r, g, b;
    float sum() const { return r + g + b; }
};

float distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// A lit test scene: patterned ground and road, boxes and spheres casting
// shadows, smoke, a skid mark, sky and fog.
struct TestScene {
    Camera* camera = nullptr;
    Vec3 box_pos{-5, 1, 8};
    Vec3 light_dir{0};

    void build(Scene& s) {
        auto& settings = s.create("look").add<RenderSettings>();
        settings.fog_start = 25;
        settings.fog_end = 260;

        Object& sun = s.create("sun");
        sun.transform.set_euler_angles(Vec3(45, 80, 0));
        auto& light = sun.add<Light>();
        light_dir = light.direction();

        Object& ground = s.create("ground");
        Material grass(MaterialKind::Lit, Color{0.42f, 0.55f, 0.30f, 1});
        grass.pattern = Pattern::Noise;
        grass.pattern_scale = 0.35f;
        grass.pattern_strength = 0.25f;
        grass.specular = 0.05f;
        auto& g = ground.add<MeshRenderer>(test::plane_mesh(800, 40), grass);
        g.cast_shadows = false;

        Object& road = s.create("road");
        road.transform.set_position(Vec3(1.5f, 0.05f, 0));
        Material asphalt(MaterialKind::Lit, Color{0.30f, 0.30f, 0.32f, 1});
        asphalt.pattern = Pattern::Noise;
        asphalt.pattern_scale = 2.5f;
        asphalt.pattern_strength = 0.18f;
        auto road_mesh = test::plane_mesh(1, 1);
        for (auto& v : road_mesh->vertices) {
            v.position = Vec3(v.position.x * 6.0f, 0, v.position.z * 600.0f);
            v.uv = Vec2(v.uv.x, v.uv.y * 6.0f);
        }
        road.add<MeshRenderer>(road_mesh, asphalt).cast_shadows = false;

        auto box = [&](Vec3 pos, Vec3 size, Color c, float yaw) {
            Object& o = s.create("box");
            o.transform.set_position(pos);
            o.transform.set_euler_angles(Vec3(0, yaw, 0));
            o.add<MeshRenderer>(test::box_mesh(size), Material(MaterialKind::Lit, c));
        };
        box(box_pos, Vec3(2), Color{0.85f, 0.20f, 0.15f, 1}, 0);
        box(Vec3(6, 1.5f, 16), Vec3(3), Color{0.20f, 0.35f, 0.85f, 1}, 25);
        box(Vec3(-9, 4, 26), Vec3(2, 8, 2), Color{0.80f, 0.78f, 0.70f, 1}, 10);
        box(Vec3(1.5f, 0.7f, 4), Vec3(1.8f, 1.2f, 4), Color{0.95f, 0.75f, 0.10f, 1}, -8);  // a car-sized block
        auto sphere = [&](Vec3 pos, float r, Color c) {
            Object& o = s.create("sphere");
            o.transform.set_position(pos);
            o.add<MeshRenderer>(test::sphere_mesh(r, 16, 24), Material(MaterialKind::Lit, c)).material.shininess = 40;
        };
        sphere(Vec3(-1.5f, 1.2f, 12), 1.2f, Color{0.95f, 0.95f, 0.95f, 1});
        sphere(Vec3(8, 1, 7), 1.0f, Color{0.25f, 0.75f, 0.35f, 1});

        Object& smoke = s.create("smoke");
        smoke.transform.set_position(Vec3(6, 3, 16));
        smoke.transform.set_euler_angles(Vec3(-90, 0, 0));
        auto& em = smoke.add<ParticleEmitter>();
        em.material = Material(MaterialKind::Transparent, Color{0.35f, 0.33f, 0.32f, 0.6f});
        em.rate = 40;
        em.lifetime = 2.5f;
        em.start_speed = 1.5f;
        em.spread = 20;
        em.start_size = 0.6f;
        em.end_size = 2.5f;
        em.end_color = Color{1, 1, 1, 0};

        Object& skid = s.create("skid");
        auto& trail = skid.add<Trail>();
        trail.emitting = false;
        for (int i = 0; i <= 30; ++i) {
            const float z = -4.0f + i * 0.5f;
            trail.sample(Vec3(3.0f + 0.8f * std::sin(z * 0.3f), 0.05f, z), Vec3(0, 1, 0), 0.0);
        }

        Object& cam = s.create("camera");
        cam.transform.set_position(Vec3(0, 8, -14));
        cam.transform.look_at(Vec3(0, 0, 20));
        camera = &cam.add<Camera>();
    }
};

// A HUD-like panel with text in three scripts over the 3D view.
struct TestPanel : Behaviour {
    static constexpr Rect panel{40, 40, 560, 130};
    static constexpr Rect text{60, 104, 520, 40};
    void on_gui(Gui& gui) override {
        gui.color = Color{1, 1, 1, 0.85f};
        gui.draw_texture(panel, Texture("test_panel"));
        gui.color = Color{};
        TextStyle title;
        title.font = "sans-bold";
        title.size = 34;
        title.color = Color{1, 0.8f, 0.25f, 1};
        gui.shadowed_label(Rect{60, 50, 520, 44}, "SCRAPLINE render test", title, TextStyle{.font = "sans-bold", .size = 34, .color = Color{0, 0, 0, 0.8f}});
        TextStyle body;
        body.size = 30;
        gui.label(text, "赛车 · Гонка · Race", body);
    }
};

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    }
};

TEST_F(ScreenshotTest, LitSceneWithShadowsSkyAndFog) {
    Engine engine(false);
    engine.screen.width = 1280;
    engine.screen.height = 720;
    engine.add_system(std::make_unique<GuiSystem>());
    WindowOptions wo;
    wo.window_width = 1280;
    wo.window_height = 720;
    std::unique_ptr<RenderSystem> rs;
    try {
        rs = std::make_unique<RenderSystem>(engine, wo);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no GL 3.3 window here: " << e.what();
    }
    RenderSystem* render = rs.get();
    engine.add_system(std::move(rs));
    TestScene scene;
    scene.build(engine.scene());
    const std::uint8_t panel_rgba[] = {18, 22, 30, 255};
    render->textures().register_pixels("test_panel", 1, 1, panel_rgba);
    engine.scene().create("panel").add<TestPanel>();
    for (int i = 0; i < 90; ++i) engine.frame(1.0 / 60.0);
    EXPECT_GT(render->stats().particles, 20);
    EXPECT_GT(render->stats().shadow_casters, 4);
    EXPECT_GT(render->stats().trail_vertices, 50);

    const auto dir = std::filesystem::temp_directory_path() / ("sl_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "scene.png").string();
    ASSERT_TRUE(render->save_screenshot(path));
    if (const char* copy = std::getenv("SL_RENDER_TEST_PNG")) render->save_screenshot(copy);
    std::string error;
    const auto img = load_image_file(path, error);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(img) << error;
    ASSERT_EQ(img->width, 1280);
    ASSERT_EQ(img->height, 720);

    const Camera& cam = *scene.camera;
    // Mean colour of a 5 x 5 block round a pixel (rows from the top).
    auto at = [&](int x, int y) {
        Rgb c{0, 0, 0};
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const std::uint8_t* p = img->at(std::clamp(x + dx, 0, 1279), std::clamp(y + dy, 0, 719));
                c.r += p[0] / 255.0f / 25;
                c.g += p[1] / 255.0f / 25;
                c.b += p[2] / 255.0f / 25;
            }
        return c;
    };
    auto pixel_of = [&](Vec3 world, int& x, int& y) {
        const Vec3 v = cam.world_to_viewport(world);
        x = int(v.x * 1280);
        y = int((1 - v.y) * 720);
        return v.z > 0 && x >= 2 && x < 1278 && y >= 2 && y < 718;
    };

    // Sky: the top is a deeper colour than just above the horizon.
    int hx, hy;
    const Vec3 cam_pos = cam.transform().position();
    ASSERT_TRUE(pixel_of(cam_pos + Vec3(0, 0, 10000), hx, hy));
    const Rgb top = at(640, 3), horizon = at(640, hy - 8);
    EXPECT_GT(distance(top, horizon), 0.25f);
    EXPECT_GT(top.b - top.r, horizon.b - horizon.r);

    // Shadow: the ground beside the red box, away from the sun, is darker
    // than open ground the same distance away.
    const Vec3 top_centre = scene.box_pos + Vec3(0, 1, 0);
    const Vec3 shadow_pt = top_centre + scene.light_dir * (top_centre.y / -scene.light_dir.y);
    int sx, sy, lx, ly;
    ASSERT_TRUE(pixel_of(Vec3(shadow_pt.x, 0, shadow_pt.z), sx, sy));
    ASSERT_TRUE(pixel_of(Vec3(shadow_pt.x, 0, shadow_pt.z - 4), lx, ly));
    const Rgb shadowed = at(sx, sy), lit = at(lx, ly);
    EXPECT_LT(shadowed.sum(), lit.sum() * 0.8f) << "shadow " << shadowed.sum() << " lit " << lit.sum();

    // Fog: far ground is much closer to the fog colour than near ground.
    const RenderSettings* look = RenderSettings::find(engine.scene());
    const Rgb fog{look->fog_color.r, look->fog_color.g, look->fog_color.b};
    int nx, ny, fx, fy;
    ASSERT_TRUE(pixel_of(Vec3(-6, 0, 0), nx, ny));
    ASSERT_TRUE(pixel_of(Vec3(-6, 0, 300), fx, fy));
    const Rgb near_ground = at(nx, ny), far_ground = at(fx, fy);
    EXPECT_LT(distance(far_ground, fog), 0.5f * distance(near_ground, fog));

    // The GUI panel covers the scene, and its mixed-script text has glyphs.
    const Rgb panel = at(int(TestPanel::panel.x + TestPanel::panel.width - 12), int(TestPanel::panel.y + 10));
    EXPECT_LT(panel.sum(), 0.6f) << "panel " << panel.r << " " << panel.g << " " << panel.b;
    int lit_text = 0;
    for (int y = int(TestPanel::text.y); y < int(TestPanel::text.y + TestPanel::text.height); ++y)
        for (int x = int(TestPanel::text.x); x < int(TestPanel::text.x + 330); ++x) {
            const std::uint8_t* p = img->at(x, y);
            lit_text += p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
    EXPECT_GT(lit_text, 600) << "text pixels";
}

TEST_F(ScreenshotTest, ScreenshotBeforeAnyFrameFailsWithALogLine) {
    Engine engine(false);
    std::unique_ptr<RenderSystem> rs;
    try {
        rs = std::make_unique<RenderSystem>(engine, WindowOptions{});
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no GL 3.3 window here: " << e.what();
    }
    RenderSystem* render = rs.get();
    engine.add_system(std::move(rs));
    Log::clear_capture();
    EXPECT_FALSE(render->save_screenshot("/tmp/never.png"));
    EXPECT_TRUE(Log::contains("no frame drawn yet"));
    engine.frame(1.0 / 60.0);
    EXPECT_FALSE(render->save_screenshot("/nonexistent-dir/x.png"));
    EXPECT_TRUE(Log::contains("cannot write"));
}

TEST_F(ScreenshotTest, AWindowDrawsAtItsOwnSizeAndFullScreenAtTheAskedOne) {
    Engine engine(false);
    WindowOptions wo;
    wo.window_width = 1000;
    wo.window_height = 500;
    wo.force_window_size = true;
    std::unique_ptr<RenderSystem> rs;
    try {
        rs = std::make_unique<RenderSystem>(engine, wo);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no GL 3.3 window here: " << e.what();
    }
    RenderSystem* render = rs.get();
    engine.add_system(std::move(rs));
    const auto dir = std::filesystem::temp_directory_path() / ("sl_render_res_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto picture_size = [&] {
        EXPECT_TRUE(render->save_screenshot((dir / "r.png").string()));
        std::string error;
        const auto img = load_image_file((dir / "r.png").string(), error);
        EXPECT_TRUE(img) << error;
        return img ? std::pair{img->width, img->height} : std::pair{0, 0};
    };
    // A forced window stays a window of its size, whatever the game asks for.
    engine.screen.set_resolution(640, 480, true);
    engine.frame(1.0 / 60.0);
    EXPECT_FALSE(render->fullscreen());
    EXPECT_EQ(picture_size(), (std::pair{1000, 500}));
    EXPECT_EQ(engine.screen.width, 1000);
    EXPECT_EQ(engine.screen.height, 500);
    const Vec2 corner = render->window_to_game(0, 0);
    EXPECT_NEAR(corner.x, 0, 1.0f);
    EXPECT_NEAR(corner.y, 500, 1.0f);

    // Full screen (Alt+Enter), then the game's resolution entry: 640 x 480 letterboxed on the desktop.
    EXPECT_TRUE(render->toggle_fullscreen());
    EXPECT_TRUE(engine.screen.fullscreen);
    engine.screen.set_resolution(640, 480, true);
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(picture_size(), (std::pair{640, 480}));
    int ww = 0, wh = 0;
    SDL_GetWindowSize(render->window(), &ww, &wh);
    const Vec2 middle = render->window_to_game(float(ww) / 2, float(wh) / 2);
    EXPECT_NEAR(middle.x, 320, 1.0f);  // the picture stays centred, whatever the desktop's size
    EXPECT_NEAR(middle.y, 240, 1.0f);

    // Back to a window: the window's size again, the picture drawn at it.
    EXPECT_FALSE(render->toggle_fullscreen());
    EXPECT_FALSE(engine.screen.fullscreen);
    engine.frame(1.0 / 60.0);
    SDL_GetWindowSize(render->window(), &ww, &wh);
    EXPECT_EQ(ww, 1000);
    EXPECT_EQ(wh, 500);
    EXPECT_EQ(picture_size(), (std::pair{1000, 500}));
    std::filesystem::remove_all(dir);
}

// A window with one camera over an empty scene: the picture is the sky,
// of one flat colour, so each frame's colour can be read back exactly.
class FlatSkyTest : public ScreenshotTest {
protected:
    std::unique_ptr<Engine> engine;
    RenderSystem* render = nullptr;
    RenderSettings* look = nullptr;
    std::filesystem::path dir;

    WindowOptions wo;

    void SetUp() override {
        ScreenshotTest::SetUp();
        if (IsSkipped()) return;
        open();
    }
    void open() {
        engine.reset();
        engine = std::make_unique<Engine>(false);
        engine->screen.width = 320;
        engine->screen.height = 180;
        engine->add_system(std::make_unique<GuiSystem>());
        wo.window_width = 320;
        wo.window_height = 180;
        try {
            auto rs = std::make_unique<RenderSystem>(*engine, wo);
            render = rs.get();
            engine->add_system(std::move(rs));
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no GL 3.3 window here: " << e.what();
        }
        look = &engine->scene().create("look").add<RenderSettings>();
        look->fog = false;
        engine->scene().create("camera").add<Camera>();
        sky(Color{1, 0, 0, 1});
        dir = std::filesystem::temp_directory_path() / ("sl_render_flat_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    void sky(Color c) { look->sky_top = look->sky_horizon = look->sky_bottom = c; }
    // The colour at a pixel of the last frame (rows from the top), 0..255.
    Vec3 pixel(int x, int y) {
        const std::string path = (dir / "f.png").string();
        EXPECT_TRUE(render->save_screenshot(path));
        std::string error;
        const auto img = load_image_file(path, error);
        if (!img) {
            ADD_FAILURE() << error;
            return Vec3(-1);
        }
        const std::uint8_t* p = img->at(x, y);
        return Vec3(p[0], p[1], p[2]);
    }
};

TEST_F(FlatSkyTest, MotionBlurKeepsPartOfThePreviousPicture) {
    look->motion_blur = true;
    look->motion_blur_amount = 0.5f;
    engine->frame(1.0 / 60.0);  // red, the first blurred frame as it is
    EXPECT_NEAR(pixel(160, 90).x, 255, 2);
    sky(Color{0, 0, 1, 1});
    engine->frame(1.0 / 60.0);  // half the red stays
    Vec3 p = pixel(160, 90);
    EXPECT_NEAR(p.x, 128, 6);
    EXPECT_NEAR(p.z, 128, 6);
    engine->frame(1.0 / 60.0);  // a quarter
    EXPECT_NEAR(pixel(160, 90).x, 64, 6);
    RenderSettings::set_motion_blur(engine->scene(), false);  // "blur_off"
    engine->frame(1.0 / 60.0);
    p = pixel(160, 90);
    EXPECT_NEAR(p.x, 0, 2);
    EXPECT_NEAR(p.z, 255, 2);
}

// Draws a green square in the top-left quarter of the screen.
struct GreenSquare : Behaviour {
    void on_gui(Gui& gui) override {
        gui.color = Color{0, 1, 0, 1};
        gui.draw_texture(Rect{0, 0, float(gui.width / 2), float(gui.height / 2)}, Texture("test/white"));
    }
};

// A square that moves right by one column of 40 pixels each frame.
struct SteppingSquare : Behaviour {
    int frame = 0;
    void on_gui(Gui& gui) override {
        gui.color = Color{0, 1, 0, 1};
        gui.draw_texture(Rect{float(40 * frame++), 0, 40, 40}, Texture("test/white"));
    }
};

// The renderer prepares the GUI at the start of a frame's drawing: what it
// shows is that frame's GUI, never the one before.
TEST_F(FlatSkyTest, AFrameShowsTheGuiItsScriptsDrewThatFrame) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    render->textures().register_pixels("test/white", 1, 1, white);
    engine->scene().create("hud").add<SteppingSquare>();
    for (int i = 0; i < 3; ++i) engine->frame(1.0 / 60.0);  // squares at columns 0, 1, 2
    EXPECT_NEAR(pixel(100, 20).y, 255, 2);  // column 2
    EXPECT_NEAR(pixel(60, 20).x, 255, 2);   // column 1: the sky again
}

TEST_F(FlatSkyTest, TheGuiIsDrawnOverTheSceneAtTheGameSize) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    render->textures().register_pixels("test/white", 1, 1, white);
    engine->scene().create("hud").add<GreenSquare>();
    look->motion_blur = true;  // the blur is of the 3D view only, never of the GUI
    for (int i = 0; i < 3; ++i) engine->frame(1.0 / 60.0);
    Vec3 inside = pixel(40, 30), outside = pixel(240, 150);
    EXPECT_NEAR(inside.y, 255, 2);
    EXPECT_NEAR(inside.x, 0, 2);
    EXPECT_NEAR(outside.x, 255, 2);
    EXPECT_NEAR(outside.y, 0, 2);
    // The player resizes the window: W x H follows it, the GUI lays out for the new size.
    SDL_SetWindowSize(render->window(), 200, 200);
    engine->frame(1.0 / 60.0);
    EXPECT_EQ(engine->screen.width, 200);
    EXPECT_EQ(engine->screen.height, 200);
    // A windowed resolution the game asks for leaves the player's window as it is.
    engine->screen.set_resolution(960, 540, false);
    engine->frame(1.0 / 60.0);
    EXPECT_EQ(engine->screen.width, 200);
    inside = pixel(90, 90);
    outside = pixel(110, 110);
    EXPECT_NEAR(inside.y, 255, 2);
    EXPECT_NEAR(outside.y, 0, 2);
}

TEST_F(FlatSkyTest, ARendererFartherThanItsCullDistanceIsNotDrawn) {
    Object& block = engine->scene().create("block");
    block.transform.set_position(Vec3(0, 0, 20));
    auto& r = block.add<MeshRenderer>(test::box_mesh(Vec3(4)), Material(MaterialKind::Unlit, Color{0, 1, 0, 1}));
    struct Case {
        float cull;
        bool drawn;
    } cases[] = {{0, true}, {30, true}, {19, true}, {10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cull);
        r.cull_distance = c.cull;
        engine->frame(1.0 / 60.0);
        EXPECT_EQ(render->stats().meshes_drawn, c.drawn ? 1 : 0);
        EXPECT_NEAR(pixel(160, 90).y, c.drawn ? 255 : 0, 2);
    }
}

TEST_F(FlatSkyTest, AMeshWhollyPastTheFogsEndIsNotDrawn) {
    look->fog = true;
    look->fog_start = 10;
    look->fog_end = 50;
    Object& block = engine->scene().create("block");
    block.add<MeshRenderer>(test::box_mesh(Vec3(4)), Material(MaterialKind::Unlit, Color{0, 1, 0, 1}));
    // The box's bounding sphere reaches 3.5 towards the camera.
    struct Case {
        float z;
        bool fog;
        bool drawn;
    } cases[] = {{30, true, true}, {53, true, true}, {54, true, false}, {400, true, false}, {400, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        look->fog = c.fog;
        block.transform.set_position(Vec3(0, 0, c.z));
        engine->frame(1.0 / 60.0);
        EXPECT_EQ(render->stats().meshes_drawn, c.drawn ? 1 : 0);
    }
}

// Each mix of a texture and a pattern is drawn by a program of its own: the
// face of a block shows its texture's colour, and a checker pattern darkens
// every other half world unit across it.
TEST_F(FlatSkyTest, TexturesAndPatternsShowWhateverMixAMaterialHas) {
    const std::uint8_t blue[4] = {0, 0, 255, 255};
    render->textures().register_pixels("test/blue", 1, 1, blue);
    Object& block = engine->scene().create("block");
    block.transform.set_position(Vec3(0, 0, 20));
    auto& r = block.add<MeshRenderer>(test::box_mesh(Vec3(4)), Material(MaterialKind::Unlit, Color{1, 1, 1, 1}));
    r.material.pattern_scale = 1;
    r.material.pattern_strength = 0.5f;
    struct Case {
        bool textured;
        Pattern pattern;
        float red, blue;  // of the face's middle
        bool checked;     // half a unit to the side is of another brightness
    } cases[] = {{false, Pattern::None, 255, 255, false},
                 {true, Pattern::None, 0, 255, false},
                 {false, Pattern::Checker, -1, -1, true},
                 {true, Pattern::Checker, 0, -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.textured) + " " + std::to_string(int(c.pattern)));
        r.material.main_texture = c.textured ? "test/blue" : "";
        r.material.pattern = c.pattern;
        engine->frame(1.0 / 60.0);
        const Vec3 a = pixel(158, 90), b = pixel(162, 90);  // a quarter unit left and right of the middle
        if (c.red >= 0) {
            EXPECT_NEAR(a.x, c.red, 2);
        }
        if (c.blue >= 0) {
            EXPECT_NEAR(a.z, c.blue, 2);
        }
        EXPECT_EQ(std::abs(a.z - b.z) > 60, c.checked) << a.z << " " << b.z;
    }
}

TEST_F(FlatSkyTest, ARendererFartherThanItsFarFromShowsItsFarMesh) {
    Object& block = engine->scene().create("block");
    block.transform.set_position(Vec3(0, 0, 20));
    auto& r = block.add<MeshRenderer>(test::box_mesh(Vec3(4), Vec4(0, 1, 0, 1)), Material(MaterialKind::Unlit, Color{1, 1, 1, 1}));
    MeshPtr far = test::box_mesh(Vec3(4), Vec4(1, 0, 0, 1));
    struct Case {
        MeshPtr far_mesh;
        float far_from;
        bool far;
    } cases[] = {{far, 30, false}, {far, 10, true}, {nullptr, 10, false}, {std::make_shared<Mesh>(), 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.far_from);
        r.far_mesh = c.far_mesh;
        r.far_from = c.far_from;
        engine->frame(1.0 / 60.0);
        EXPECT_NEAR(pixel(160, 90).x, c.far ? 255 : 0, 2);
        EXPECT_NEAR(pixel(160, 90).y, c.far ? 0 : 255, 2);
    }
}

TEST_F(FlatSkyTest, AShadowMeshGoesIntoTheShadowMapInPlaceOfTheDrawnOne) {
    Object& sun = engine->scene().create("sun");
    sun.transform.set_euler_angles(Vec3(45, 80, 0));
    sun.add<Light>();
    Object& block = engine->scene().create("block");
    block.transform.set_position(Vec3(0, 0, 20));
    auto& r = block.add<MeshRenderer>(test::box_mesh(Vec3(4), Vec4(0, 1, 0, 1)), Material(MaterialKind::Lit, Color{1, 1, 1, 1}));
    auto part = std::make_shared<Mesh>(*test::box_mesh(Vec3(1), Vec4(0, 1, 0, 1)));
    part->indices.resize(3);  // one triangle casts
    auto far = std::make_shared<Mesh>(*test::box_mesh(Vec3(4), Vec4(1, 0, 0, 1)));
    far->indices.resize(6);
    struct Case {
        MeshPtr shadow_mesh, far_mesh;
        int drawn, cast;
    } cases[] = {{nullptr, nullptr, 12, 12}, {part, nullptr, 12, 1}, {std::make_shared<Mesh>(), nullptr, 12, 12},
                 {part, far, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cast);
        r.shadow_mesh = c.shadow_mesh;
        r.far_mesh = c.far_mesh;
        r.far_from = 5;
        engine->frame(1.0 / 60.0);
        EXPECT_EQ(render->stats().triangles, c.drawn);
        EXPECT_EQ(render->stats().shadow_triangles, c.cast) << "the shadow mesh at any distance";
    }
}

TEST_F(FlatSkyTest, AScaledDownViewStillFillsThePictureAndTheGuiStaysFull) {
    wo.render_scale = 0.5f;
    wo.adaptive_quality = false;
    open();
    if (IsSkipped()) return;
    EXPECT_EQ(render->render_scale(), 0.5f);
    EXPECT_EQ(render->msaa_samples(), 0);  // scaling and multisampling do not mix
    const std::uint8_t white[4] = {255, 255, 255, 255};
    render->textures().register_pixels("test/white", 1, 1, white);
    engine->scene().create("hud").add<GreenSquare>();
    engine->frame(1.0 / 60.0);
    EXPECT_NEAR(pixel(319, 179).x, 255, 2);  // the far corner of the scaled-up sky
    EXPECT_NEAR(pixel(200, 100).x, 255, 2);
    EXPECT_NEAR(pixel(159, 89).y, 255, 2);  // the GUI's square ends where it should
    EXPECT_NEAR(pixel(161, 91).y, 0, 2);
}

// Frames go straight into the window on a software rasteriser without
// multisampling; a frame kept for a screenshot, or one with motion blur, is
// composed offscreen and shows the same sky and GUI.
TEST_F(FlatSkyTest, FramesGoStraightIntoTheWindowUnlessOneIsKeptForAScreenshot) {
    wo.present_direct = true;
    wo.adaptive_quality = false;
    wo.quality_level = AdaptiveQuality::no_multisampling;
    open();
    if (IsSkipped()) return;
    const std::uint8_t white[4] = {255, 255, 255, 255};
    render->textures().register_pixels("test/white", 1, 1, white);
    engine->scene().create("hud").add<GreenSquare>();
    for (int i = 0; i < 3; ++i) engine->frame(1.0 / 60.0);
    const char* gl_renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (gl_renderer && std::string(gl_renderer).find("llvmpipe") != std::string::npos) {
        EXPECT_TRUE(render->stats().into_window);
        EXPECT_TRUE(render->frame_png().empty());  // nothing kept offscreen
    }
    render->keep_picture();
    engine->frame(1.0 / 60.0);
    EXPECT_FALSE(render->stats().into_window);
    EXPECT_NEAR(pixel(40, 30).y, 255, 2);
    EXPECT_NEAR(pixel(40, 30).x, 0, 2);
    EXPECT_NEAR(pixel(240, 150).x, 255, 2);
    EXPECT_NEAR(pixel(240, 150).y, 0, 2);
    // Blurred frames go into the window too; a kept one is the blurred picture with the GUI sharp on it.
    look->motion_blur = true;
    for (int i = 0; i < 3; ++i) engine->frame(1.0 / 60.0);
    if (gl_renderer && std::string(gl_renderer).find("llvmpipe") != std::string::npos) {
        EXPECT_TRUE(render->stats().into_window);
    }
    render->keep_picture();
    engine->frame(1.0 / 60.0);
    EXPECT_FALSE(render->stats().into_window);
    EXPECT_NEAR(pixel(240, 150).x, 255, 2);
    EXPECT_NEAR(pixel(40, 30).y, 255, 2);
}

// Without multisampling the edges are smoothed by a pass: a slanted white block
// on the red sky gets blended pixels along its sides only, while the sky and
// the block's inside keep their exact colours.
TEST_F(FlatSkyTest, WithoutMultisamplingSlantedEdgesAreBlendedAndFlatAreasKept) {
    wo.adaptive_quality = false;
    wo.quality_level = AdaptiveQuality::no_multisampling;
    open();
    if (IsSkipped()) return;
    ASSERT_EQ(render->msaa_samples(), 0);
    Object& block = engine->scene().create("block");
    block.transform.set_position(Vec3(0, 0, 20));
    block.transform.set_euler_angles(Vec3(0, 0, 20));
    block.add<MeshRenderer>(test::box_mesh(Vec3(8)), Material(MaterialKind::Unlit, Color{1, 1, 1, 1}));
    engine->frame(1.0 / 60.0);
    const std::string path = (dir / "edges.png").string();
    ASSERT_TRUE(render->save_screenshot(path));
    std::string error;
    const auto img = load_image_file(path, error);
    ASSERT_TRUE(img) << error;
    int blended = 0, off_edge = 0;
    for (int y = 1; y + 1 < img->height; ++y)
        for (int x = 1; x + 1 < img->width; ++x) {
            const int g = img->at(x, y)[1];
            if (g == 0 || g == 255) continue;
            ++blended;
            // A blended pixel lies on the block's outline: its 5 x 5 neighbourhood holds both colours.
            bool sky = false, white = false;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const int nx = std::clamp(x + dx, 0, img->width - 1), ny = std::clamp(y + dy, 0, img->height - 1);
                    sky |= img->at(nx, ny)[1] < 8;
                    white |= img->at(nx, ny)[1] > 247;
                }
            if (!(sky && white)) ++off_edge;
        }
    EXPECT_GT(blended, 150);  // four slanted sides of some 60 pixels each
    EXPECT_EQ(off_edge, 0);
    const std::uint8_t* inside = img->at(160, 90);
    const std::uint8_t* corner = img->at(2, 2);
    EXPECT_EQ((std::vector<int>{inside[0], inside[1], inside[2]}), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ((std::vector<int>{corner[0], corner[1], corner[2]}), (std::vector<int>{255, 0, 0}));
}

TEST_F(FlatSkyTest, AdaptiveQualityStepsDownWhenFramesMissTheirBudget) {
    wo.msaa_samples = 4;
    wo.adaptive_quality = true;
    wo.quality_level = 0;
    std::vector<int> told;
    wo.on_quality_change = [&told](int level) { told.push_back(level); };
    open();
    if (IsSkipped()) return;
    const int start = render->msaa_samples();
    if (start == 0) GTEST_SKIP() << "no multisampling here";
    engine->time.target_frame_rate = 1000000;  // a budget no frame can keep
    Log::clear_capture();
    for (int i = 0; i < 900 && render->render_scale() > 0.55f; ++i) engine->frame(1.0 / 60.0);
    EXPECT_EQ(render->msaa_samples(), 0);
    EXPECT_NEAR(render->render_scale(), 0.5f, 1e-3f);
    EXPECT_TRUE(Log::contains("multisampling"));
    EXPECT_TRUE(Log::contains("3D view drawn at 50%"));
    EXPECT_EQ(told.back(), AdaptiveQuality::level_count - 1);
    EXPECT_NEAR(pixel(300, 170).x, 255, 2);  // and it still draws
}

// Moves its object one unit along x every fixed step.
struct StepMover : Behaviour {
    void fixed_update() override { transform().translate_world(Vec3(1, 0, 0)); }
};

TEST_F(FlatSkyTest, BodiesMovedInFixedStepsAreDrawnBetweenTheirLastTwoSteps) {
    Object& box = engine->scene().create("box");
    box.transform.set_position(Vec3(0, 0, 10));
    box.add<MeshRenderer>(test::box_mesh(Vec3(1)), Material(MaterialKind::Unlit, Color{1, 1, 1, 1}));
    box.add<StepMover>();
    const Camera* cam = Camera::main(engine->scene());
    // The white box's centre along the middle row, in pixels.
    auto box_centre_x = [&] {
        const std::string path = (dir / "m.png").string();
        EXPECT_TRUE(render->save_screenshot(path));
        std::string error;
        const auto img = load_image_file(path, error);
        if (!img) {
            ADD_FAILURE() << error;
            return -1.0f;
        }
        float sum = 0;
        int n = 0;
        for (int x = 0; x < 320; ++x)
            if (img->at(x, 90)[1] > 200) {
                sum += float(x) + 0.5f;
                ++n;
            }
        return n ? sum / float(n) : -1.0f;
    };
    const double step = GameTime::fixed_delta;
    engine->frame(step);  // step 1: x = 1
    engine->frame(step);  // step 2: x = 2, and no time since: drawn at the step-1 pose
    EXPECT_NEAR(box_centre_x(), cam->world_to_viewport(Vec3(1, 0, 10)).x * 320, 1.0f);
    engine->frame(step * 0.5);  // no step: half way from the step-1 pose to the step-2 pose
    EXPECT_NEAR(box.transform.position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(box_centre_x(), cam->world_to_viewport(Vec3(1.5f, 0, 10)).x * 320, 1.0f);
    engine->frame(step * 0.25);  // three quarters
    EXPECT_NEAR(box_centre_x(), cam->world_to_viewport(Vec3(1.75f, 0, 10)).x * 320, 1.0f);
    // Moved by hand after the step (not by the steps): drawn where it is now.
    box.transform.set_position(Vec3(-2, 0, 10));
    engine->frame(0.0);
    EXPECT_NEAR(box_centre_x(), cam->world_to_viewport(Vec3(-2, 0, 10)).x * 320, 1.0f);
}

}  // namespace
}  // namespace sl

