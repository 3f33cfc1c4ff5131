/*
 * Tests the render components by their data, without looking at a drawn picture: material colours,
 * merged and batched meshes, trails, particles, the letterbox, scene settings and mesh chunks.
 * Components are mostly called directly with chosen times, so counts and positions can be worked
 * out by hand. Batches and detached trails are the exception: they follow the scene, so those
 * tests run engine frames or steps. The combine tests hang boxes below one root and the particle
 * tests share one emitter whose settings they change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/render/combine.hpp"
#include "platform/render/letterbox.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/render_system_impl.hpp"
#include "platform/render/trail.hpp"
#include "render/test_meshes.hpp"

namespace sl {
namespace {

TEST(Material, NamedColoursAndMainColour) {
    Material lit;
    EXPECT_EQ(lit.main_color(), (Color{1, 1, 1, 1}));  // unset: white
    lit.set_color("_Color", Color{1, 0, 0, 0.5f});
    lit.set_color("_Color", Color{0, 1, 0, 0.25f});  // overwritten, not added
    EXPECT_EQ(lit.colors().size(), 1u);
    EXPECT_EQ(lit.color("_Color"), (Color{0, 1, 0, 0.25f}));
    EXPECT_EQ(lit.main_color(), (Color{0, 1, 0, 0.25f}));

    // For the additive kind _TintColor decides and _Color only stands in while no tint is set.
    Material glow(MaterialKind::Additive);
    glow.set_color("_Color", Color{0.2f, 0.2f, 0.2f, 1});
    EXPECT_EQ(glow.main_color(), (Color{0.2f, 0.2f, 0.2f, 1}));  // falls back to _Color
    glow.set_color("_TintColor", Color{1, 1, 1, 0.3f});        // a lamp's glow alpha
    EXPECT_EQ(glow.main_color(), (Color{1, 1, 1, 0.3f}));
    EXPECT_TRUE(glow.has_color("_TintColor"));
    EXPECT_FALSE(glow.has_color("_Other"));
}

TEST(Material, EqualityIgnoresTheOrderColoursWereSet) {
    Material a, b;
    a.set_color("_Color", Color{1, 0, 0, 1});
    a.set_color("_TintColor", Color{0, 0, 1, 1});
    b.set_color("_TintColor", Color{0, 0, 1, 1});
    b.set_color("_Color", Color{1, 0, 0, 1});
    EXPECT_TRUE(a == b);
    b.main_texture_offset = Vec2(0.1f, 0);
    EXPECT_FALSE(a == b);
    // The offset is put back first, so the alpha set next is the only difference left.
    b.main_texture_offset = Vec2(0);
    b.set_color("_Color", Color{1, 0, 0, 0.9f});
    EXPECT_FALSE(a == b);
}

// The engine is declared first because the root is made in its scene. The parts share one mesh, so
// the size of a merged mesh is a multiple of the box's.
class CombineTest : public ::testing::Test {
protected:
    Engine engine;
    Object& root = engine.scene().create("track");
    MeshPtr box = test::box_mesh(Vec3(1));

    // Adds a child of the root at a position in root space and returns its renderer, so a test can
    // switch it afterwards.
    MeshRenderer& part(const char* name, Vec3 pos, Material m) {
        Object& o = engine.scene().create(name, &root);
        o.transform.set_local_position(pos);
        return o.add<MeshRenderer>(box, std::move(m));
    }
};

TEST_F(CombineTest, MergesRenderersThatShareAMaterial) {
    // Moves the root away from the origin; bounds taken in world space by mistake would come out
    // 10 too far along x.
    root.transform.set_position(Vec3(10, 0, 0));
    const Material red(MaterialKind::Lit, Color{1, 0, 0, 1});
    const Material blue(MaterialKind::Lit, Color{0, 0, 1, 1});
    MeshRenderer& r1 = part("r1", Vec3(0, 0, 0), red);
    MeshRenderer& r2 = part("r2", Vec3(4, 0, 0), red);
    // A grandchild of the root, at (4, 2) in root space, shows that the search goes below direct
    // children.
    Object& nested = engine.scene().create("nested", &r2.object());
    MeshRenderer& r3 = nested.add<MeshRenderer>(box, red);
    nested.transform.set_local_position(Vec3(0, 2, 0));
    MeshRenderer& b1 = part("b1", Vec3(0, 0, 4), blue);
    MeshRenderer& glow = part("glow", Vec3(0, 0, 8), Material(MaterialKind::Additive));
    MeshRenderer& glow2 = part("glow2", Vec3(0, 0, 9), Material(MaterialKind::Additive));
    MeshRenderer& off = part("off", Vec3(0, 0, 12), red);
    off.enabled = false;

    // Only red has two or more enabled opaque parts: r1, r2 and r3. The disabled red part adds
    // nothing to the merged mesh.
    const auto made = combine_static(root);
    ASSERT_EQ(made.size(), 1u);
    const MeshRenderer* merged = made[0]->get<MeshRenderer>();
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(made[0]->parent(), &root);
    EXPECT_TRUE(merged->material == red);
    EXPECT_EQ(merged->mesh->vertices.size(), 3 * box->vertices.size());
    EXPECT_EQ(merged->mesh->indices.size(), 3 * box->indices.size());
    // In root space: the three boxes at x 0, x 4 and (4, 2).
    Vec3 mn, mx;
    merged->mesh->bounds(mn, mx);
    EXPECT_NEAR(glm::distance(mn, Vec3(-0.5f, -0.5f, -0.5f)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(mx, Vec3(4.5f, 2.5f, 0.5f)), 0, 1e-5f);
    // The sources are switched off because the merged renderer now draws them; otherwise they
    // would be drawn twice.
    EXPECT_FALSE(r1.enabled);
    EXPECT_FALSE(r2.enabled);
    EXPECT_FALSE(r3.enabled);
    EXPECT_TRUE(b1.enabled);  // alone in its material
    EXPECT_TRUE(glow.enabled);
    EXPECT_TRUE(glow2.enabled);  // blended kinds keep their own draw order
    EXPECT_FALSE(off.enabled);
}

TEST_F(CombineTest, ShadowSwitchesAndGridCellsSplitGroups) {
    const Material grey(MaterialKind::Lit, Color{0.5f, 0.5f, 0.5f, 1});
    part("a", Vec3(0, 0, 0), grey);
    part("b", Vec3(2, 0, 0), grey);
    part("c", Vec3(4, 0, 0), grey).cast_shadows = false;
    part("d", Vec3(6, 0, 0), grey).cast_shadows = false;
    part("far1", Vec3(250, 0, 0), grey);
    part("far2", Vec3(252, 0, 0), grey);
    // Cells of 100 units put x 250 and 252 apart from the rest, and the near four split by their
    // shadow switch: three groups of two.
    const auto made = combine_static(root, 100.0f);
    ASSERT_EQ(made.size(), 3u);
    int casting = 0;
    for (Object* o : made) {
        const MeshRenderer* m = o->get<MeshRenderer>();
        EXPECT_EQ(m->mesh->vertices.size(), 2 * box->vertices.size());
        casting += m->cast_shadows;
    }
    // The near pair a, b and the far pair cast shadows; c and d do not.
    EXPECT_EQ(casting, 2);
}

TEST_F(CombineTest, ABatchDrawsItsPartsAsOneAndFollowsTheirMovesAndSwitches) {
    root.transform.set_position(Vec3(10, 0, 0));
    const Material green(MaterialKind::Lit, Color{0, 1, 0, 1});
    MeshRenderer& a = part("a", Vec3(0, 0, 0), green);
    MeshRenderer& b = part("b", Vec3(4, 0, 0), green);
    MeshRenderer& c = part("c", Vec3(8, 0, 0), green);
    const auto made = batch_below(root, 50.0f);
    ASSERT_EQ(made.size(), 1u);
    // A reference to the renderer, not to its mesh: the batch may replace the mesh, so it is
    // looked up anew for each check.
    const MeshRenderer& drawn = *made[0]->get<MeshRenderer>();
    EXPECT_FALSE(a.enabled || b.enabled || c.enabled);
    // In root space, as the parts stand.
    auto expect_drawn = [&](std::size_t parts, Vec3 min, Vec3 max) {
        // A failed ASSERT leaves only this lambda; the test itself goes on.
        ASSERT_TRUE(drawn.mesh);
        EXPECT_EQ(drawn.mesh->vertices.size(), parts * box->vertices.size());
        Vec3 mn, mx;
        drawn.mesh->bounds(mn, mx);
        EXPECT_NEAR(glm::distance(mn, min), 0, 1e-5f);
        EXPECT_NEAR(glm::distance(mx, max), 0, 1e-5f);
    };
    expect_drawn(3, Vec3(-0.5f), Vec3(8.5f, 0.5f, 0.5f));  // before the first frame

    const MeshPtr first = drawn.mesh;
    c.object().transform.set_local_position(Vec3(8, 0, 0));  // set, but to where it was
    engine.frame(1.0 / 60);
    // Pointers are compared, so this fails even if an equal mesh was built again.
    EXPECT_EQ(drawn.mesh, first) << "nothing moved: the same mesh";

    // A move and a switch in the same frame: a at the origin and c at (8, 3) remain, giving the
    // new top of 3.5.
    c.object().transform.set_local_position(Vec3(8, 3, 0));
    b.object().set_active(false);
    engine.frame(1.0 / 60);
    expect_drawn(2, Vec3(-0.5f), Vec3(8.5f, 3.5f, 0.5f));

    b.object().set_active(true);
    engine.scene().destroy(a.object());
    engine.frame(1.0 / 60);
    // With a gone and b back at x 4, the left edge moves from -0.5 to 3.5.
    expect_drawn(2, Vec3(3.5f, -0.5f, -0.5f), Vec3(8.5f, 3.5f, 0.5f));
}

TEST(TrailTest, RecordsPointsAtTheMinimumDistance) {
    Engine engine;
    Object& o = engine.scene().create("skid");
    Trail& t = o.add<Trail>();
    t.min_vertex_distance = 0.5f;
    // A sample nearer than the minimum distance to the last recorded point adds nothing, so about
    // one in five is kept.
    for (int i = 0; i <= 20; ++i) {
        o.transform.set_position(Vec3(0, 0, 0.1f * i));  // 2 units in steps of 0.1
        t.sample_now();
    }
    ASSERT_EQ(t.points().size(), 5u);  // at 0, 0.5, 1.0, 1.5, 2.0
    EXPECT_NEAR(t.points()[1].position.z, 0.5f, 1e-5f);
    std::vector<Vertex> v;
    std::vector<std::uint32_t> idx;
    const Vec3 head(0, 0, 2.2f);
    // The head joins as a sixth point without being recorded: 6 * 2 vertices, and 5 gaps of 6
    // indices.
    t.build_ribbon(v, idx, 0.0, &head);
    EXPECT_EQ(v.size(), 12u);   // two per point and two for the head
    EXPECT_EQ(idx.size(), 30u); // two triangles per gap
    EXPECT_NEAR(glm::distance(v[0].position, v[1].position), t.width, 1e-5f);  // across the way
    // The ribbon floats by `lift` above the path it was sampled on.
    EXPECT_NEAR(v[0].position.y, t.lift, 1e-6f);
}

TEST(TrailTest, DetachKeepsTheRibbonUntilItExpires) {
    Engine engine;
    Object& car = engine.scene().create("car");
    Object& skid = engine.scene().create("skid_trail", &car);
    Trail& t = skid.add<Trail>();
    t.lifetime = 1.0f;
    t.fade_time = 0.5f;
    for (int i = 0; i < 5; ++i) {
        car.transform.set_position(Vec3(0, 0, float(i)));
        t.sample_now();
    }
    // Moves the recorded points to a new object with no parent, leaves this trail empty and stops
    // it emitting.
    Object* ribbon = t.detach();
    ASSERT_NE(ribbon, nullptr);
    // The reference tells when the ribbon has been removed. The raw pointer below may be used only
    // while it still holds.
    ObjRef ref(ribbon);
    const Trail* r = ribbon->get<Trail>();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->is_ribbon());
    EXPECT_EQ(r->points().size(), 5u);
    EXPECT_EQ(ribbon->parent(), nullptr);  // stays in the world, not on the car
    EXPECT_TRUE(t.points().empty());
    EXPECT_FALSE(t.emitting);
    EXPECT_EQ(t.detach(), nullptr);  // nothing left to leave

    // The car moving on and even going away leaves the marks where they were.
    const float alpha = t.color.a;
    car.transform.set_position(Vec3(50, 0, 0));
    engine.scene().destroy(car);
    engine.run_steps(38);  // half a second
    ASSERT_TRUE(ref);
    EXPECT_NEAR(r->points().back().position.z, 4.0f, 1e-6f);
    // Fading over the last half second: alpha is down, not gone.
    std::vector<Vertex> v;
    std::vector<std::uint32_t> idx;
    // Asks for a moment 0.25 s ahead, when the points are about 0.75 s old: half way through the
    // last 0.5 s, so alpha is halved.
    r->build_ribbon(v, idx, engine.time.game_time + 0.25, nullptr);
    ASSERT_FALSE(v.empty());
    EXPECT_NEAR(v[0].color.a, alpha * 0.5f, 0.05f);
    engine.run_steps(40);
    EXPECT_FALSE(ref);  // removed once its last point expired
}

TEST(TrailTest, OldPointsExpireAndTheCountIsCapped) {
    Engine engine;
    Trail& t = engine.scene().create("skid").add<Trail>();
    t.lifetime = 2.0f;
    t.max_points = 3;
    // Points at x 0 to 4, taken at times 0 to 2.0. The cap of 3 drops the oldest, leaving x 2, 3
    // and 4.
    for (int i = 0; i < 5; ++i) t.sample(Vec3(float(i), 0, 0), Vec3(0, 1, 0), 0.5 * i);
    ASSERT_EQ(t.points().size(), 3u);
    EXPECT_EQ(t.points().front().position.x, 2.0f);
    // At 3.6 their ages are 2.6, 2.1 and 1.6 against a lifetime of 2.
    t.expire(3.6);  // points from times 1.0 and 1.5 are older than 2 s
    ASSERT_EQ(t.points().size(), 1u);
    EXPECT_EQ(t.points().front().position.x, 4.0f);
    // The last point was taken at 2.0 and lives 2 s.
    EXPECT_DOUBLE_EQ(t.expiry_time(), 4.0);
}

class ParticleTest : public ::testing::Test {
protected:
    Engine engine;
    Object& obj = engine.scene().create("smoke");
    ParticleEmitter& em = obj.add<ParticleEmitter>();
    // Plain starting values for the tests to change. With no start speed, particles stay where
    // they were born unless gravity moves them.
    void SetUp() override {
        em.rate = 100;
        em.lifetime = 0.5f;
        em.max_particles = 1000;
        em.start_speed = 0;
    }
};

TEST_F(ParticleTest, LifetimeBookkeepingOnAFakeClock) {
    // 100 a second for 0.1 s.
    em.simulate(0.1f);
    EXPECT_EQ(em.particle_count(), 10u);
    // Brings the clock to a full second, twice the lifetime, so births and deaths have evened out.
    for (int i = 0; i < 9; ++i) em.simulate(0.1f);
    // Steady state: rate x lifetime alive (the oldest die as new ones come).
    EXPECT_NEAR(double(em.particle_count()), 50.0, 10.0);
    for (const Particle& p : em.particles()) EXPECT_LT(p.age, p.life);
    em.emitting = false;
    em.simulate(0.25f);
    EXPECT_GT(em.particle_count(), 0u);
    EXPECT_LT(em.particle_count(), 50u);
    // 0.55 s after emission stopped is longer than the 0.5 s lifetime, so even the youngest are
    // gone.
    em.simulate(0.3f);
    EXPECT_EQ(em.particle_count(), 0u);
}

TEST_F(ParticleTest, FractionalRatesAccumulateAndTheCapHolds) {
    em.rate = 3;  // one every third of a second
    em.lifetime = 10;
    int counts[4];
    for (int i = 0; i < 4; ++i) {
        // Each step is worth 0.75 of a particle and the remainder is carried on: 0.75, 1.5, 2.25
        // and 3.0 give counts of 0, 1, 2 and 3.
        em.simulate(0.25f);
        counts[i] = int(em.particle_count());
    }
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[3], 3);
    em.rate = 10000;
    em.max_particles = 40;
    // 5,000 would be due in this step, but the cap leaves 40, those already alive included.
    em.simulate(0.5f);
    EXPECT_EQ(em.particle_count(), 40u);
}

TEST_F(ParticleTest, BurstAtTheStartOfEmissionAndSizeColourOverLife) {
    em.rate = 0;
    em.burst = 12;
    em.start_size = 1;
    em.end_size = 3;
    em.start_color = Color{1, 1, 1, 1};
    em.end_color = Color{1, 0, 0, 0};
    // A step of no length still starts the emission and releases the burst.
    em.simulate(0.0f);
    EXPECT_EQ(em.particle_count(), 12u);
    em.simulate(0.25f);  // half way through the life
    EXPECT_EQ(em.particle_count(), 12u);  // no second burst while emission goes on
    const Particle& p = em.particles().front();
    // Half of the way from size 1 to 3 is 2; green and alpha go from 1 to 0 and so stand at 0.5.
    EXPECT_NEAR(em.size_of(p), 2.0f, 1e-4f);
    EXPECT_NEAR(em.color_of(p).g, 0.5f, 1e-4f);
    EXPECT_NEAR(em.color_of(p).a, 0.5f, 1e-4f);
    em.emitting = false;
    // Takes the first burst to an age of 0.55, past its lifetime, so the twelve counted below are
    // new ones.
    em.simulate(0.3f);
    em.emitting = true;
    em.simulate(0.0f);  // emission starts again: another burst
    EXPECT_EQ(em.particle_count(), 12u);
}

TEST_F(ParticleTest, WorldSpaceStaysBehindLocalSpaceMovesAlong) {
    em.rate = 0;
    em.lifetime = 5;
    em.gravity = Vec3(0, -10, 0);
    em.emit(1);
    obj.transform.set_position(Vec3(100, 0, 0));
    em.simulate(0.5f);
    ASSERT_EQ(em.particle_count(), 1u);
    EXPECT_NEAR(em.particles()[0].position.x, 0.0f, 1e-4f);  // left where it was born
    EXPECT_LT(em.particles()[0].position.y, -1.0f);          // and falling

    ParticleEmitter& local = obj.add<ParticleEmitter>();
    // Positions are kept relative to the object, so moving it must not change them.
    local.world_space = false;
    local.rate = 0;
    local.lifetime = 5;
    local.start_speed = 2;
    // No spread makes the direction exact: speed 2 for 0.5 s is one unit along forward.
    local.spread = 0;
    local.emit(1);
    obj.transform.set_position(Vec3(-50, 0, 0));
    local.simulate(0.5f);
    // In the emitter's own space: along its forward axis, wherever the object went.
    EXPECT_NEAR(glm::distance(local.particles()[0].position, Vec3(0, 0, 1)), 0.0f, 1e-4f);
}

TEST_F(ParticleTest, EmissionConeAndMovingEmitterSpread) {
    em.rate = 200;
    em.start_speed = 5;
    em.spread = 10;
    obj.transform.set_euler_angles(Vec3(0, 90, 0));  // emits along +x
    em.simulate(0.0f);
    obj.transform.set_position(Vec3(0, 0, 0));
    em.simulate(0.001f);  // origin record
    obj.transform.set_position(Vec3(0, 0, 10));
    // Drops the particles but keeps the remembered origin. The next step therefore sees a move
    // from z 0 to 10 and spreads its 20 births (200 a second for 0.1 s) along it.
    em.clear();
    em.simulate(0.1f);
    ASSERT_EQ(em.particle_count(), 20u);
    float min_z = 1e9f, max_z = -1e9f;
    for (const Particle& p : em.particles()) {
        // Turned by 90 degrees, the emitter points along +x; the extra hundredth of a degree
        // allows for rounding.
        EXPECT_LE(angle_deg(p.velocity, Vec3(1, 0, 0)), 10.01f);
        min_z = std::min(min_z, p.position.z);
        max_z = std::max(max_z, p.position.z);
    }
    // Spread along the way the emitter travelled this frame, not all at its end.
    EXPECT_LT(min_z, 2.0f);
    EXPECT_NEAR(max_z, 10.0f, 1e-3f);
}

TEST(Letterbox, FitsTheGamePictureWithBars) {
    struct Case {
        // Window size, then the size of the game picture. For 1280 by 1024 and a 16:9 picture the
        // height is 720, leaving (1024 - 720) / 2 = 152 above and below.
        int ww, wh, gw, gh;
        ViewRect expected;
    } cases[] = {
        {960, 540, 960, 540, {0, 0, 960, 540}},       // same size
        {1920, 1080, 960, 540, {0, 0, 1920, 1080}},   // scaled up, no bars
        {1280, 1024, 1280, 720, {0, 152, 1280, 720}}, // bars above and below
        {2560, 1080, 1920, 1080, {320, 0, 1920, 1080}},  // bars left and right
        {800, 800, 1600, 900, {0, 175, 800, 450}},    // scaled down
    };
    for (const Case& c : cases) EXPECT_EQ(letterbox(c.ww, c.wh, c.gw, c.gh), c.expected) << c.ww << "x" << c.wh;
}

TEST(Letterbox, WindowPixelsToGamePixelsFromTheBottomLeft) {
    const ViewRect v = letterbox(1280, 1024, 640, 360);  // picture at y 152..872, scale 2
    const Vec2 top_left = window_to_game_point(v, 640, 360, 0, 152);
    EXPECT_NEAR(top_left.x, 0, 1e-4f);
    EXPECT_NEAR(top_left.y, 360, 1e-4f);
    const Vec2 bottom_right = window_to_game_point(v, 640, 360, 1280, 872);
    EXPECT_NEAR(bottom_right.x, 640, 1e-4f);
    EXPECT_NEAR(bottom_right.y, 0, 1e-4f);
    // Window y counts down from the top and game y up from the bottom: x is 200 / 2 = 100 and y is
    // (872 - 512) / 2 = 180.
    const Vec2 mid = window_to_game_point(v, 640, 360, 200, 512);
    EXPECT_NEAR(mid.x, 100, 1e-4f);
    EXPECT_NEAR(mid.y, 180, 1e-4f);
    // Points on the bars are not clamped: y comes out as (872 - 20) / 2 = 426, so a caller can
    // tell that it is outside.
    EXPECT_GT(window_to_game_point(v, 640, 360, 10, 20).y, 360.0f);  // on the top bar: off the picture
}

TEST(RenderSettingsTest, EnsureFindsOrMakesTheScenesSettings) {
    Engine engine;
    EXPECT_EQ(RenderSettings::find(engine.scene()), nullptr);
    // The first call makes the settings because the scene has none; the later one must change that
    // same component.
    RenderSettings::set_motion_blur(engine.scene(), true);
    RenderSettings* s = RenderSettings::find(engine.scene());
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->motion_blur);
    RenderSettings::set_motion_blur(engine.scene(), false);
    EXPECT_EQ(RenderSettings::find(engine.scene()), s);  // no second one made
    EXPECT_FALSE(s->motion_blur);
}

TEST(ChunkMesh, BigMeshesSplitIntoContiguousRunsThatKeepEveryTriangle) {
    const auto ground = test::plane_mesh(400, 100);  // 20,000 triangles
    std::vector<std::uint32_t> idx = ground->indices;
    // Reorders the index list it is given, so a copy goes in and the mesh's own list stays as the
    // reference.
    const auto chunks = chunk_mesh(*ground, idx);
    ASSERT_GE(chunks.size(), 4u);
    // At most 78 chunks for 20,000 triangles, which keeps the average above 256 triangles a chunk.
    EXPECT_LE(chunks.size(), ground->triangle_count() / 256);
    // The same triangles, reordered.
    auto tris = [](const std::vector<std::uint32_t>& v) {
        std::vector<std::array<std::uint32_t, 3>> t;
        for (std::size_t i = 0; i < v.size(); i += 3) t.push_back({v[i], v[i + 1], v[i + 2]});
        // Sorts whole triangles but leaves the corners inside each as they are, so a changed
        // winding would show as a difference.
        std::sort(t.begin(), t.end());
        return t;
    };
    EXPECT_EQ(tris(idx), tris(ground->indices));
    // Runs one after another, covering the buffer, each triangle inside its chunk's sphere.
    GLsizei next = 0;
    for (const MeshChunk& c : chunks) {
        // A chunk starts where the one before ended, so there are no gaps or overlaps; the sum is
        // compared with the whole buffer below.
        EXPECT_EQ(c.first, next);
        next += c.count;
        for (GLsizei i = c.first; i < c.first + c.count; ++i)
            EXPECT_LE(glm::distance(ground->vertices[idx[std::size_t(i)]].position, c.centre), c.radius + 1e-3f);
        // A sphere round the whole plane, 400 units wide, would need a larger radius than this.
        EXPECT_LT(c.radius, 200.0f);  // a part, not the whole
    }
    EXPECT_EQ(std::size_t(next), idx.size());

    // Small meshes, and big ones with no extent on the ground, are drawn whole.
    std::vector<std::uint32_t> small = test::box_mesh(Vec3(1))->indices;
    // An empty result means that the mesh is not split.
    EXPECT_TRUE(chunk_mesh(*test::box_mesh(Vec3(1)), small).empty());
    auto tower = test::plane_mesh(1, 60);
    // Stands the plane on end, 100 units high and 1 deep with x at 0. It has 7,200 triangles, so a
    // high count alone must not cause a split.
    for (auto& v : tower->vertices) v.position = Vec3(0, v.position.z * 100, v.position.x);
    std::vector<std::uint32_t> tower_idx = tower->indices;
    EXPECT_TRUE(chunk_mesh(*tower, tower_idx).empty());
}

}  // namespace
}  // namespace sl
