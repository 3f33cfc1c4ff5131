// The scenery's other scripts: trees, the turning light, the two mesh
// mergers, the shadow switch, the timed removal and the testing scripts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_registry.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "scenery/ExampleClass.hpp"
#include "scenery/decor_test.hpp"
#include "scenery/light_rotate_s.hpp"
#include "scenery/mesh_combiner_s.hpp"
#include "scenery/no_shadow_s.hpp"
#include "scenery/obj_creator_s.hpp"
#include "scenery/particle_resizer_s.hpp"
#include "scenery/scenery_random.hpp"
#include "scenery/section_lod.hpp"
#include "scenery/tree_s.hpp"

using namespace sl;

namespace {

// A triangle with its corners at (0,0,0), (1,0,0) and (0,0,1).
MeshPtr triangle() {
    // One triangle gives three indices, so the merge tests read index counts as triangles times
    // three: 9 means all three parts went in. The corner at x = 1 makes a part placed at x = 30
    // reach 31.
    auto m = std::make_shared<Mesh>();
    m->add_vertex(Vertex{Vec3(0, 0, 0)});
    m->add_vertex(Vertex{Vec3(1, 0, 0)});
    m->add_vertex(Vertex{Vec3(0, 0, 1)});
    m->add_triangle(0, 1, 2);
    return m;
}

// The fixture owns an Engine, and gtest builds a new fixture for each test, so objects, templates
// and key presses don't carry over from one test to another. The log capture and the scenery
// random source are reached without the engine, so SetUp resets them separately.
class SceneryScripts : public testing::Test {
protected:
    void SetUp() override {
        Log::set_echo(false);
        Log::clear_capture();
        // A fixed seed makes the random sizes and places repeat from run to run, so the range and
        // spread checks can't pass one time and fail the next.
        scenery_random::seed(5);
    }
    void TearDown() override { Log::set_echo(true); }
    Scene& scene() { return e.scene(); }
    void steps(int n) {
        for (int k = 0; k < n; ++k) e.fixed_step();
    }
    // A merger at the origin with `parts` triangles below it, each 10 units
    // further along x, the second one level deeper.
    Object& merger(int parts) {
        // The root gets a renderer without a mesh, which is where a merger puts its result. Only
        // the part with k == 1 hangs under the part before it; the others sit directly on the
        // root. With three parts the world x places are 10, 10 + 20 = 30 and 30, the root has two
        // direct children, and a search for renderers from the root finds four, its own included.
        Object& root = scene().create("section");
        root.add<MeshRenderer>(nullptr, Material(MaterialKind::Lit, Color{1, 1, 1, 1}));
        Object* under = &root;
        for (int k = 0; k < parts; ++k) {
            Object& part = scene().create("part", k == 1 ? under : &root);
            part.transform.set_position(Vec3(10.0f * static_cast<float>(k + 1), 0, 0));
            // Red rises by 0.2 with each part, so a test can tell from the merged material which
            // part it came from.
            part.add<MeshRenderer>(triangle(), Material(MaterialKind::Lit, Color{0.2f * static_cast<float>(k + 1), 1, 1, 1}));
            under = &part;
        }
        return root;
    }
    Engine e;
};

// The tree starts with an uneven scale and a tilt on all axes, so the checks pass only if the
// script replaces both instead of adding to them. Sizes must lie in 1.2 to 4.2, and 400 trees must
// spread over more than 2.5 of that 3 unit range, which a constant or a narrow random size would
// fail.
TEST_F(SceneryScripts, ATreeTakesARandomSizeOnAllAxesAndARandomTurn) {
    float smallest = 100, largest = 0;
    for (int k = 0; k < 400; ++k) {
        Object& o = scene().create("tree");
        o.transform.set_local_scale(Vec3(2, 5, 7));
        o.transform.set_rotation(rot::euler(10, 20, 30));
        o.add<tree_s>();
    }
    e.fixed_step();
    for (tree_s* t : scene().find_all<tree_s>()) {
        const Vec3 s = t->transform().local_scale();
        ASSERT_FLOAT_EQ(s.x, t->scale);
        ASSERT_FLOAT_EQ(s.y, t->scale);
        ASSERT_FLOAT_EQ(s.z, t->scale);
        const Vec3 turn = t->transform().euler_angles();
        ASSERT_NEAR(turn.x, 0, 1e-3f);
        // The remainder lets a z angle given as a full turn of 360 count as 0.
        ASSERT_NEAR(std::fmod(turn.z, 360.0f), 0, 1e-3f);
        smallest = std::min(smallest, t->scale);
        largest = std::max(largest, t->scale);
    }
    EXPECT_GE(smallest, 2 * 0.6f);
    EXPECT_LE(largest, 2 * 0.6f + 3);
    EXPECT_GT(largest - smallest, 2.5f);
}

// The expected turn is multiplied on the right of the starting rotation, which makes it a turn
// about the lamp's own z and not the world's. At 5 degrees a step, 18 steps give 90 and 71 steps
// give 355, just short of a full turn.
TEST_F(SceneryScripts, TheLightTurnsFiveDegreesAboutItsOwnZEveryStep) {
    struct Case {
        int steps;
        float z;
    } cases[] = {{1, 5}, {18, 90}, {36, 180}, {71, 355}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        Object& lamp = scene().create("beacon_light");
        lamp.transform.set_rotation(rot::euler(270, 40, 0));  // z up, as a beacon's lamp stands
        lamp.add<light_rotate_s>();
        steps(c.steps);
        const Quat expected = rot::euler(270, 40, 0) * rot::euler(0, 0, c.z);
        // A quaternion and its negative stand for the same rotation, so the absolute value of the
        // dot product is compared with 1. Without it a correct turn could fail on sign alone.
        EXPECT_NEAR(std::abs(glm::dot(lamp.transform.rotation(), expected)), 1.0f, 1e-5f);
        scene().destroy(lamp);
        e.fixed_step();
    }
}

TEST_F(SceneryScripts, TheCombinerLeavesOneMeshInWorldPlacesAndNoChildren) {
    Object& root = merger(3);
    auto& c = root.add<mesh_combiner_s>();
    // The flags are set after the script is added but before the first step, so the merge has to
    // read them during that step. They differ from each other so that a mix-up of the two would
    // show.
    c.cast_shadows = false;
    c.receive_shadows = true;
    e.fixed_step();
    EXPECT_TRUE(root.children().empty());
    const auto renderers = root.get_in_children<MeshRenderer>();
    ASSERT_EQ(renderers.size(), 1u);
    const MeshRenderer& r = *renderers.front();
    ASSERT_TRUE(r.mesh);
    EXPECT_EQ(r.mesh->indices.size(), 9u);
    // The deeper part sits under the first: 10 + 20 along x.
    float xs = 0;
    for (const Vertex& v : r.mesh->vertices) xs = std::max(xs, v.position.x);
    EXPECT_FLOAT_EQ(xs, 31.0f);
    // Four transforms are the root's own and those of the three parts.
    EXPECT_EQ(c.all_transform.size(), 4u);
    EXPECT_FLOAT_EQ(r.material.main_color().r, 0.2f) << "the first part's material";
    EXPECT_FALSE(r.cast_shadows);
    EXPECT_TRUE(r.receive_shadows);
    EXPECT_TRUE(root.active());
}

// The first merger has no far models and must end without one. In the second, two of three parts
// have one, with distances 80 and 120; the merged far model takes the larger, 120. The remaining
// part puts its ordinary mesh into the far model, so nothing vanishes at a distance.
TEST_F(SceneryScripts, TheCombinerMergesTheFarModelsOfThePartsThatHaveThem) {
    Object& plain = merger(2);
    plain.add<mesh_combiner_s>();
    Object& root = merger(3);
    auto parts = root.get_in_children<MeshRenderer>();
    ASSERT_EQ(parts.size(), 4u);  // its own first
    auto far = std::make_shared<Mesh>(*triangle());
    for (Vertex& v : far->vertices) v.position.y = 5;  // tells the far model apart
    parts[1]->far_mesh = far;
    parts[1]->far_from = 80;
    parts[3]->far_mesh = far;
    parts[3]->far_from = 120;
    root.add<mesh_combiner_s>();
    e.fixed_step();
    EXPECT_FALSE(plain.get<MeshRenderer>()->far_mesh) << "no part has a far model";
    const MeshRenderer& r = *root.get<MeshRenderer>();
    ASSERT_TRUE(r.far_mesh);
    EXPECT_FLOAT_EQ(r.far_from, 120);
    ASSERT_EQ(r.far_mesh->indices.size(), 9u) << "the part without one adds its mesh";
    int raised = 0;
    float xs = 0;
    for (const Vertex& v : r.far_mesh->vertices) {
        raised += v.position.y == 5;
        xs = std::max(xs, v.position.x);
    }
    // Two far triangles with three vertices each are raised to y = 5, while the part without a far
    // model stays at y = 0.
    EXPECT_EQ(raised, 6);
    EXPECT_FLOAT_EQ(xs, 31.0f) << "the parts in their world places";
}

// A separate shadow mesh is expected only when some parts cast and others don't. With all three
// casting the drawn mesh serves, and with none casting there is nothing to put in one. For casts
// {true, false, true} the shadow holds two triangles, 6 indices, and its least x is 10.
TEST_F(SceneryScripts, OnlyThePartsThatCastShadowsOfTheirOwnGoIntoTheMergedShadow) {
    struct Case {
        std::vector<bool> casts;  // of the three parts
        std::size_t shadow_indices;  // 0: no shadow mesh, the drawn one casts
        float least_x;               // of the shadow mesh: the first part starts at 10, the last at 30
    } cases[] = {{{true, true, true}, 0, 0}, {{true, false, true}, 6, 10}, {{false, false, true}, 3, 30}, {{false, false, false}, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shadow_indices);
        Object& root = merger(3);
        auto parts = root.get_in_children<MeshRenderer>();
        // Entry 0 of the list is the root's own renderer, hence k + 1. The flags are set before
        // the merger is added, since the merge reads them on the following step.
        for (std::size_t k = 0; k < 3; ++k) parts[k + 1]->cast_shadows = c.casts[k];
        root.add<mesh_combiner_s>();
        e.fixed_step();
        const MeshRenderer& r = *root.get<MeshRenderer>();
        ASSERT_TRUE(r.mesh);
        EXPECT_EQ(r.mesh->indices.size(), 9u) << "every part is drawn";
        EXPECT_EQ(r.shadow_mesh ? r.shadow_mesh->indices.size() : 0u, c.shadow_indices);
        if (r.shadow_mesh) {
            float least = 1e9f;
            for (const Vertex& v : r.shadow_mesh->vertices) least = std::min(least, v.position.x);
            EXPECT_FLOAT_EQ(least, c.least_x) << "the casting parts in their world places";
        }
        scene().destroy(root);
        e.fixed_step();
    }
}

// With SectionLod on the root, the merged mesh is rebuilt when a part changes model, and no merged
// far mesh is set. The switch has slack around far_from = 100: going out, the near model still
// shows at 104 and the far one at 106; coming back, the far one still shows at 96 and the near one
// at 94. The cases must run in this order, because each begins with the model the one before it
// left.
TEST_F(SceneryScripts, EachPartOfAMergedSectionShowsItsFarModelByItsOwnDistanceWithSlack) {
    auto far = std::make_shared<Mesh>(*triangle());
    for (Vertex& v : far->vertices) v.position.y = 5;  // tells the far model apart
    Object& root = scene().create("section");
    root.add<MeshRenderer>(nullptr, Material(MaterialKind::Lit, Color{1, 1, 1, 1}));
    for (float x : {10.0f, 300.0f, 20.0f}) {
        Object& part = scene().create("part", &root);
        part.transform.set_position(Vec3(x, 0, 0));
        auto& r = part.add<MeshRenderer>(triangle());
        r.far_mesh = far;
        r.far_from = 100;
        r.cast_shadows = x == 10.0f;  // the first alone casts
    }
    root.add<SectionLod>();
    root.add<mesh_combiner_s>();
    Object& camera = scene().create("camera");
    camera.add<Camera>();
    const MeshRenderer& drawn = *root.get<MeshRenderer>();
    // The first part's bounds: centre (10.5, 0, 0.5), radius sqrt(0.5).
    const float rim = 0.5f + std::sqrt(0.5f);
    struct Case {
        float distance;  // of the camera from the first part's bounds
        bool far;        // the first part's model; the second is always far
        bool remade;
    } cases[] = {{50, false, true}, {104, false, false}, {106, true, true}, {96, true, false}, {94, false, true}};
    e.fixed_step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // Holding the old mesh keeps it alive, so a rebuilt mesh can't land at the same address
        // and look unchanged in the comparison below.
        const MeshPtr before = drawn.mesh;
        // The camera stands straight out along z from the centre of the first part's bounds.
        // Taking the centre's z of 0.5 and the radius from rim + distance leaves exactly distance
        // to the edge of the bounds.
        camera.transform.set_position(Vec3(10.5f, 0, rim + c.distance));
        e.frame(1.0 / 60);
        ASSERT_TRUE(drawn.mesh);
        EXPECT_FALSE(drawn.far_mesh) << "the parts switch on their own";
        EXPECT_EQ(drawn.mesh != before, c.remade);
        auto raised = [](const Mesh& m) {
            int n = 0;
            for (const Vertex& v : m.vertices) n += v.position.y == 5;
            return n;
        };
        EXPECT_EQ(drawn.mesh->indices.size(), 9u);
        ASSERT_TRUE(drawn.shadow_mesh);
        EXPECT_EQ(drawn.shadow_mesh->indices.size(), 3u) << "the casting part alone";
        // The shadow follows the model being drawn: the one casting part has its three vertices
        // raised when it is far and none when it is near.
        EXPECT_EQ(raised(*drawn.shadow_mesh), c.far ? 3 : 0);
        // The third part, 10 units beyond the first, switches with it here.
        EXPECT_EQ(raised(*drawn.mesh), c.far ? 9 : 3);
    }
}

// The first two cases have too few meshes. The third has three but no renderer on the root to take
// the result, and is refused the same way. In each case the children stay in place and active, and
// one error naming the section is logged.
TEST_F(SceneryScripts, ACombinerWithFewerThanTwoMeshesLogsAndChangesNothing) {
    struct Case {
        int parts;
        bool own_renderer;
    } cases[] = {{0, true}, {1, false}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parts);
        // Clearing the capture for each case keeps the error count below at one per case instead
        // of adding up.
        Log::clear_capture();
        Object& root = scene().create("section");
        if (c.own_renderer) root.add<MeshRenderer>();
        for (int k = 0; k < c.parts; ++k) scene().create("part", &root).add<MeshRenderer>(triangle());
        root.add<mesh_combiner_s>();
        e.fixed_step();
        EXPECT_EQ(root.children().size(), static_cast<std::size_t>(c.parts));
        for (Object* part : root.children()) EXPECT_TRUE(part->active());
        if (MeshRenderer* own = root.get<MeshRenderer>()) {
            EXPECT_EQ(own->mesh, nullptr);
        }
        EXPECT_TRUE(Log::contains("mesh_combiner: \"section\""));
        EXPECT_EQ(Log::error_count(), 1);
        scene().destroy(root);
        e.fixed_step();
    }
}

// Unlike the combiner, this merger keeps the root's own material and shadow flag and leaves the
// parts in the scene, switched off. Only two direct children are counted, because the second part
// sits under the first.
TEST_F(SceneryScripts, ExampleClassDrawsAllAsOneAndKeepsTheChildrenSwitchedOff) {
    Object& root = merger(3);
    root.get<MeshRenderer>()->material = Material(MaterialKind::Unlit, Color{0.9f, 0.1f, 0.1f, 1});
    root.get<MeshRenderer>()->cast_shadows = false;
    root.add<ExampleClass>();
    e.fixed_step();
    const auto children = root.children();
    ASSERT_EQ(children.size(), 2u);
    for (Object* c : children) EXPECT_FALSE(c->active_self());
    const MeshRenderer& r = *root.get<MeshRenderer>();
    ASSERT_TRUE(r.mesh);
    EXPECT_EQ(r.mesh->indices.size(), 9u);
    EXPECT_EQ(r.material.kind, MaterialKind::Unlit);
    EXPECT_FLOAT_EQ(r.material.main_color().r, 0.9f);
    EXPECT_FALSE(r.cast_shadows);
    EXPECT_TRUE(root.active());
}

// The count of four includes the root's own renderer, so the script must switch that off along
// with the three below it.
TEST_F(SceneryScripts, NoShadowSwitchesEveryRendererBelowOff) {
    Object& root = merger(3);
    root.add<no_shadow_s>();
    e.fixed_step();
    const auto all = root.get_in_children<MeshRenderer>();
    ASSERT_EQ(all.size(), 4u);
    for (MeshRenderer* r : all) {
        EXPECT_FALSE(r->cast_shadows);
        EXPECT_FALSE(r->receive_shadows);
    }
}

// The lifetime counts fixed steps: with 3 the object survives two steps and goes in the third. The
// check refuses zero, negative, fractional and NaN values, none of which is a usable number of
// steps.
TEST_F(SceneryScripts, AnEffectRemovesItselfAtItsStepAndABadLifetimeIsRefused) {
    for (float life : {1.0f, 3.0f, 40.0f}) {
        SCOPED_TRACE(life);
        Object& fx = scene().create("fx");
        fx.add<particle_resizer_s>().destroy_time = life;
        steps(static_cast<int>(life) - 1);
        EXPECT_FALSE(fx.destroyed());
        // The reference is taken while the object still exists and turns false once it is gone.
        // The plain fx reference must not be used after the next step.
        ObjRef ref(fx);
        e.fixed_step();
        EXPECT_FALSE(ref) << "removed after its last step";
    }
    for (float bad : {0.0f, 2.5f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(particle_resizer_s::check(bad, "fx_template"), ContentError);
    }
    EXPECT_NO_THROW(particle_resizer_s::check(1, "fx_template"));
    try {
        particle_resizer_s::check(0.5f, "fx_template");
    } catch (const ContentError& err) {
        // The message has to name both the template and the field, so that whoever edits the
        // content can find the bad value.
        EXPECT_NE(std::string(err.what()).find("fx_template: destroy_time"), std::string::npos) << err.what();
    }
}

TEST_F(SceneryScripts, TestingScriptsMakeCopiesOnCAndAtCreation) {
    // The template renames its root to "copy", and that name is how the loops below pick out what
    // the scripts made.
    e.templates().add("box", [](Object& root) { root.set_name("copy"); });
    Object& maker = scene().create("maker");
    maker.transform.set_position(Vec3(3, 4, 5));
    maker.add<obj_creator_s>().obj = Template("box");
    auto& scatter = scene().create("scatter").add<decor_test>();
    scatter.decor = Template("box");
    scatter.decor_count = 6;
    e.frame(1.0 / 60);
    int copies = 0;
    for (const auto& o : scene().objects()) {
        if (o->name() != "copy") continue;
        ++copies;
        const Vec3 p = o->transform.position();
        EXPECT_GE(std::min({p.x, p.y, p.z}), 0.0f);
        EXPECT_LE(std::max({p.x, p.y, p.z}), decor_test::spread);
    }
    // All six come from the scatter script, which works at creation. The maker has seen no key yet
    // and must add none.
    EXPECT_EQ(copies, 6) << "no key, no copy";
    e.input.press(Key::C);
    e.frame(1.0 / 60);
    e.input.release(Key::C);
    // Moving the input on after the release makes the last frame one without a new press, which
    // must not produce a second copy.
    e.input.next_frame();
    e.frame(1.0 / 60);
    copies = 0;
    for (const auto& o : scene().objects())
        if (o->name() == "copy" && o->transform.position() == Vec3(3, 4, 5)) ++copies;
    EXPECT_EQ(copies, 1) << "one copy per press";
}

}  // namespace
