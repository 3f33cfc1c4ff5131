/*
 * Checks how the health bar picks its frame, places itself, and answers a change of health with a
 * shake and a burst of fragments. The fixture starts the bar and waits until a burst is allowed;
 * each test then changes car->hp and steps, since the bar notices the change during a step.
 * Fragments are found through their template name "bit".
 */
#include <gtest/gtest.h>

#include <string>

#include "hud/hp_bar_s.hpp"
#include "hud/hp_ef_s.hpp"
#include "hud_fixture.hpp"
#include "platform/gui/gui.hpp"

using namespace sl;

namespace {

// Frames are named by index, so a drawn texture name tells which frame the bar chose.
class HpBarTest : public testing_hud::HudFixture {
protected:
    HpBarTest() {
        e.templates().add("bit", [](Object& root) {
            auto& b = root.add<hp_ef_s>();
            b.image1 = Texture("bit1");
            b.image2 = Texture("bit2");
        });
        bar = &e.scene().create("hp").add<hp_bar_s>();
        for (int k = 0; k < hp_bar_s::frame_count; ++k)
            bar->frames[static_cast<std::size_t>(k)] = Texture("frame" + std::to_string(k));
        bar->hp_ef = Template("bit");
        start_all();
        step(31);  // a burst may follow 31 steps after the last one, or after creation
    }
    std::vector<hp_ef_s*> bits() {
        std::vector<hp_ef_s*> out;
        for (Object* o : named("bit")) out.push_back(o->get<hp_ef_s>());
        return out;
    }

    hp_bar_s* bar = nullptr;
};

// The cases fit health times nine, rounded up: 0.55 gives 4.95 and frame 5, 0.12 gives 1.08 and
// frame 2. Any health above zero keeps at least frame 1, and negative health shows frame 0.
TEST(HpBarFrame, FollowsHealthInNinths) {
    const struct {
        float hp;
        int frame;
    } cases[] = {{1.0f, 9}, {0.55f, 5}, {0.5f, 5}, {0.12f, 2}, {0.1f, 1}, {0.001f, 1}, {0.0f, 0}, {-0.4f, 0}};
    for (const auto& c : cases) EXPECT_EQ(hp_bar_s::frame_for(c.hp), c.frame) << "hp " << c.hp;
}

TEST_F(HpBarTest, SitsAtTheBottomLeftOfTheDialAndDrawsTheFrameOfTheHealth) {
    car->hp = 0.55f;
    step();
    // 1000 x 500: height 50, width 150, x = 1000 / 1.4 - 315, y = 500 - 50 - 10.
    EXPECT_FLOAT_EQ(bar->height, 50);
    EXPECT_FLOAT_EQ(bar->width, 150);
    EXPECT_NEAR(bar->x, 1000 / 1.4f - 315, 1e-3);
    EXPECT_FLOAT_EQ(bar->y, 440);
    draw();
    ASSERT_EQ(drawn_with("frame5").size(), 1u);
    EXPECT_EQ(drawn().size(), 1u);
}

TEST_F(HpBarTest, AHitShakesTheBarAndThrowsTwelveFragmentsDownItsHeight) {
    step();
    // The resting position is taken before the hit, because the shake moves bar->x afterwards.
    const float x = bar->x, y = bar->y;
    car->hp = 0.9f;
    step();
    EXPECT_FLOAT_EQ(bar->shake, 10) << "one_pix";
    EXPECT_EQ(bar->ef_rel, 0);
    const auto thrown = bits();
    ASSERT_EQ(thrown.size(), 12u);
    for (std::size_t i = 0; i < thrown.size(); ++i) {
        // All fragments start 13.5 right of the resting x. Their heights go down in steps of 50 /
        // 15, from about 3.3 to 40 below the bar's top.
        EXPECT_NEAR(thrown[i]->x, x + 0.1f * 13.5f * 10, 1e-3);
        EXPECT_NEAR(thrown[i]->y, y + static_cast<float>(i + 1) * 50 / 15, 1e-3);
    }
    step();
    EXPECT_FLOAT_EQ(bar->shake, 9);
    EXPECT_NE(bar->x, x) << "shaking";
}

TEST_F(HpBarTest, FragmentBurstsAreAtLeast31StepsApartButEveryChangeShakes) {
    car->hp = 0.9f;
    step();
    ASSERT_EQ(bits().size(), 12u);
    step(19);
    car->hp = 0.95f;  // a repair counts as a change too
    step();
    EXPECT_FLOAT_EQ(bar->shake, 10);
    EXPECT_EQ(bits().size(), 12u) << "20 steps after the last burst: no fragments";
    // Now 30 steps after the first burst. Its fragments must be gone, or the next count would be
    // 24 and not 12.
    step(10);  // the first burst has gone by now
    car->hp = 0.5f;
    step();
    EXPECT_EQ(bits().size(), 12u) << "31 steps after the last burst";
}

TEST_F(HpBarTest, FragmentHoldsTenStepsThenDriftsLeftAndFadesOutBy30) {
    car->hp = 0.8f;
    step();
    hp_ef_s* b = bits().at(0);
    step();  // its creation step and first step
    EXPECT_FLOAT_EQ(b->width, 5);
    EXPECT_TRUE(b->curr_image == Texture("bit1") || b->curr_image == Texture("bit2"));
    // Taken after the first step, so the nine steps that follow account for exactly nine moves of
    // side.
    const float x = b->x;
    step(9);
    EXPECT_EQ(b->rel, 10);
    EXPECT_FLOAT_EQ(b->alpha, 1);
    EXPECT_NEAR(b->x, x - 9 * b->side, 1e-3);
    step();
    // The fade takes 0.05 per step from step 11 on, which reaches zero at step 30, when the
    // fragment goes.
    EXPECT_NEAR(b->alpha, 0.95f, 1e-6);
    draw();
    bool drawn_in_front = false;
    // Several fragments can share this image, so the last one drawn decides; they were thrown
    // together and should have the same alpha.
    for (const auto& c : drawn())
        if (c.texture == b->curr_image) drawn_in_front = c.depth == -1000 && std::abs(c.tint.a - 0.95f) < 1e-6f;
    EXPECT_TRUE(drawn_in_front);
    step(18);
    EXPECT_EQ(named("bit").size(), 12u) << "step 29";
    // After this step b points to a removed fragment, so only the count by name is checked.
    step();
    EXPECT_TRUE(named("bit").empty()) << "step 30";
}

}  // namespace
