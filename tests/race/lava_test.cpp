/*
 * Checks how a lava surface's script moves its texture offset, one fixed step at a time. The
 * fixture loads a scene with two surfaces, one with a renderer and one without. The tests step the
 * engine and compare the script's own counter with the offset on the material.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "race/lava_build_s.hpp"

using namespace sl;

namespace {

class Lava : public ::testing::Test {
protected:
    Lava() {
        Log::set_echo(false);
        // Emptied before the load, because one test looks in the captured log for a message
        // written before the first step.
        Log::clear_capture();
        e.scenes().add("lava", [](Scene& s) {
            Object& surface = s.create("lava");
            surface.add<MeshRenderer>(std::make_shared<const Mesh>(), Material(MaterialKind::Unlit));
            surface.add<lava_build_s>();
            s.create("bare lava").add<lava_build_s>();
        });
        e.load_scene_now("lava");
    }
    ~Lava() override { Log::set_echo(true); }
    lava_build_s& script(const char* name) { return *e.scene().find(name)->get<lava_build_s>(); }
    Vec2 texture_offset() { return e.scene().find("lava")->get<MeshRenderer>()->material.main_texture_offset; }
    Engine e;
};

TEST_F(Lava, TheTextureFlowsAlongItsSecondAxisEveryFixedStep) {
    EXPECT_EQ(script("lava").offset, 0.0f);
    EXPECT_EQ(texture_offset(), Vec2(0, 0)) << "nothing moves before the first step";
    e.fixed_step();
    EXPECT_FLOAT_EQ(script("lava").offset, -0.005f);
    EXPECT_EQ(texture_offset(), Vec2(1, -0.005f));
    // Starts at 1 because one step has already run: 400 steps of -0.005 make -2.0, and the
    // tolerance allows for rounding that adds up.
    for (int k = 1; k < 400; ++k) e.fixed_step();
    EXPECT_NEAR(script("lava").offset, -2.0f, 1e-4f);
    EXPECT_EQ(texture_offset(), Vec2(1, script("lava").offset));
}

TEST_F(Lava, ASurfaceWithoutRendererSaysSoAndCountsOn) {
    EXPECT_TRUE(Log::contains("\"bare lava\" has no renderer"));
    for (int k = 0; k < 10; ++k) e.fixed_step();
    EXPECT_NEAR(script("bare lava").offset, -0.05f, 1e-6f);
}

}  // namespace
