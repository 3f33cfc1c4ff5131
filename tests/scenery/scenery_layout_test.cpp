// The roadside plants: the flowers creator's rows of spots, the spots that
// become one plant each, the flowers and cacti that join the distance switch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "race/race_entrant.hpp"
#include "scenery/cactus_s.hpp"
#include "scenery/flower_point_s.hpp"
#include "scenery/flower_s.hpp"
#include "scenery/flowers_creator_s.hpp"
#include "scenery/scenery_random.hpp"

using namespace sl;

namespace {

constexpr const char* marker = "spot_marker";  // a spot that stays where it was put
constexpr const char* spot = "spot";           // a real flower spot
constexpr const char* daisy = "daisy";
constexpr const char* saguaro = "saguaro";

// Gives each test a fresh engine with templates for a bare marker, a flower, a cactus and a spot
// that turns into one of the two. The scene starts with the set that plants gather under and a
// camera at the origin; tests add control points, a creator and a car as they need them.
class Plants : public testing::Test {
protected:
    void SetUp() override {
        Log::set_echo(false);
        // The log is shared by the whole process, so lines from an earlier test would upset the
        // checks on its contents.
        Log::clear_capture();
        // A fixed seed makes the random placing and the flower or cactus draw the same on every
        // run.
        scenery_random::seed(11);
        // It carries no script, so it neither moves nor removes itself, and its name lets the
        // tests count the spots laid.
        e.templates().add(marker, [](Object& root) { root.set_name("marker"); });
        e.templates().add(daisy, [](Object& root) {
            root.add<MeshRenderer>();
            root.add<flower_s>();
        });
        e.templates().add(saguaro, [](Object& root) {
            root.add<MeshRenderer>();
            root.add<cactus_s>();
        });
        e.templates().add(spot, [](Object& root) {
            auto& s = root.add<flower_point_s>();
            s.all_flowers = {Template(daisy)};
            s.cactus = Template(saguaro);
        });
        scene().create("flowers_set");
        camera = &scene().create("real_camera");
    }
    void TearDown() override { Log::set_echo(true); }

    Scene& scene() { return e.scene(); }
    // A control point on the x axis looking along +z at height 3.
    Object& point(const std::string& name, float z) { return point_in(scene(), name, z); }
    // Static and given its scene, so that the scene builders, which run with the scene being
    // loaded, can use it too. The height of 3 shows whether spots are really set down to 0.
    static Object& point_in(Scene& s, const std::string& name, float z) {
        Object& p = s.create(name);
        p.set_tag("tag_control_point");
        p.transform.set_position(Vec3(0, 3, z));
        return p;
    }
    flowers_creator_s& creator(const char* spot_template, float on_point, const std::string& without = "") {
        return creator_in(scene(), spot_template, on_point, without);
    }
    // Spots land 15 to 19 from the control point on each side, 6 apart along the row. on_point is
    // a float because the row length may be fractional.
    static flowers_creator_s& creator_in(Scene& s, const char* spot_template, float on_point,
                                         const std::string& without = "") {
        auto& c = s.create("flowers_creator").add<flowers_creator_s>();
        c.flower_point = Template(spot_template);
        c.dist_from_road = 15;
        c.rand_dist_from_road = 4;
        c.flowers_on_point = on_point;
        c.volume = 6;
        c.without = without;
        return c;
    }
    Object& car_at(Vec3 p) {
        Object& car = scene().create("player_car");
        car.transform.set_position(p);
        car.add<race_entrant>();
        return car;
    }
    std::vector<Object*> named(const std::string& name) {
        std::vector<Object*> out;
        // Destroyed objects can still be in the scene's list, so they are passed over.
        for (const auto& o : scene().objects())
            if (o->name() == name && !o->destroyed()) out.push_back(o.get());
        return out;
    }
    void steps(int n) {
        for (int k = 0; k < n; ++k) e.fixed_step();
    }

    Engine e;
    Object* camera = nullptr;
};

TEST_F(Plants, EachControlPointGetsARowOfSpotsOnEitherSideCentredOnIt) {
    // A row holds on_point rounded up: places 0, 1 and 2 are below 2.5, while 0.5 leaves room for
    // place 0 alone.
    struct Case {
        float on_point;
        int per_side;
    } cases[] = {{2.5f, 3}, {2.0f, 2}, {1.0f, 1}, {0.5f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.on_point);
        e.scenes().add("one_point", [c](Scene& s) {
            point_in(s, "control_point_1", 100);
            creator_in(s, marker, c.on_point);
        });
        ASSERT_TRUE(e.load_scene_now("one_point"));
        e.fixed_step();
        int right = 0, left = 0;
        for (Object* m : named("marker")) {
            const Vec3 at = m->transform.position();
            EXPECT_FLOAT_EQ(at.y, 0.0f) << "set down to the ground";
            EXPECT_GE(std::abs(at.x), 15.0f);
            EXPECT_LE(std::abs(at.x), 19.0f);
            (at.x > 0 ? right : left) += 1;
            // volume apart, starting half a row behind the point
            const float b = (at.z - 100 + 6 * c.on_point * 0.5f) / 6;
            // b is the spot's place in its row, solved from z = 100 - 6 * on_point / 2 + 6 * b.
            // With on_point 2.5 the spots stand at 92.5, 98.5 and 104.5, which gives 0, 1 and 2.
            EXPECT_NEAR(b, std::round(b), 1e-4f) << at.z;
            EXPECT_GE(std::round(b), 0);
            EXPECT_LT(std::round(b), c.on_point);
        }
        EXPECT_EQ(right, c.per_side);
        EXPECT_EQ(left, c.per_side);
    }
}

TEST_F(Plants, TheControlPointNamedWithoutGetsNoFlowers) {
    point("control_point_0", 0);
    point("control_point_1", 40);
    point("control_point_2", 80);
    auto& c = creator(marker, 2.5f, "control_point_1");
    e.fixed_step();
    EXPECT_EQ(c.all_points.size(), 2u);
    int near_skipped = 0;
    for (Object* m : named("marker"))
        if (std::abs(m->transform.position().z - 40) < 10) ++near_skipped;
    EXPECT_EQ(named("marker").size(), 12u) << "two points, three spots a side";
    EXPECT_EQ(near_skipped, 0);
}

TEST_F(Plants, ASpotBecomesExactlyOnePlantACactusAboutOneTimeInTwenty) {
    constexpr int spots = 10000;
    // The spots are turned by 30 degrees so that the cactus check below can tell that this turn is
    // not passed on.
    for (int k = 0; k < spots; ++k) scene().instantiate(Template(spot), Vec3(static_cast<float>(k), 0, 0), rot::euler(0, 30, 0));
    e.fixed_step();
    e.fixed_step();
    EXPECT_TRUE(named("spot").empty()) << "every spot removed itself";
    const auto flowers = scene().find_all<flower_s>();
    const auto cacti = scene().find_all<cactus_s>();
    EXPECT_EQ(flowers.size() + cacti.size(), static_cast<std::size_t>(spots));
    const double share = static_cast<double>(cacti.size()) / spots;
    // One in twenty of 10000 is 500, with a standard deviation of about 22. The limits of 400 and
    // 600 are more than four deviations away, so a correct draw should hardly ever miss them.
    EXPECT_GE(share, 0.04);
    EXPECT_LE(share, 0.06);
    for (cactus_s* c : cacti) {
        // A cactus stands with a pitch of 270 and no yaw, whatever way its spot faced.
        const Vec3 turn = c->transform().euler_angles();
        ASSERT_NEAR(turn.x, 270, 1e-3f);
        ASSERT_NEAR(turn.y, 0, 1e-3f);
    }
    // The starting values lie outside the possible range, so the first flower replaces both.
    float widest = 0, narrowest = 10;
    for (flower_s* f : flowers) {
        const Vec3 s = f->transform().local_scale();
        ASSERT_FLOAT_EQ(s.y, 1);
        ASSERT_FLOAT_EQ(s.z, 1);
        widest = std::max(widest, s.x);
        narrowest = std::min(narrowest, s.x);
    }
    EXPECT_GE(narrowest, 0.7f - 1e-5f);
    // The stretch is on x alone, from 0.7 to 0.7 * 2.3 = 1.61. That is a span of 0.91, of which
    // the draws must cover more than 0.85.
    EXPECT_LE(widest, 0.7f * 2.3f + 1e-5f);
    EXPECT_GT(widest - narrowest, 0.85f) << "the stretch covers its range";
}

TEST_F(Plants, TheSpotsEditorMarkerGoesWithIt) {
    Object* s = scene().instantiate(Template(spot), Vec3(0), Quat(1, 0, 0, 0));
    Object& quad = scene().create("help_quad", s);
    s->get<flower_point_s>()->help_quad = ObjRef(quad);
    e.fixed_step();
    EXPECT_TRUE(quad.destroyed());
    // The spot may turn into either kind, so the two are counted together.
    EXPECT_EQ(scene().find_all<flower_s>().size() + scene().find_all<cactus_s>().size(), 1u);
}

TEST_F(Plants, FlowersAndCactiGatherUnderTheSetAndRegister) {
    // With no control points in the scene the creator lays no spots and serves just as the table
    // that plants register in.
    auto& c = creator(marker, 1);
    Object* flower = scene().instantiate(Template(daisy), Vec3(5, 2, 5), Quat(1, 0, 0, 0));
    Object* cactus = scene().instantiate(Template(saguaro), Vec3(9, 0, 9), Quat(1, 0, 0, 0));
    e.fixed_step();
    Object* set = scene().find("flowers_set");
    EXPECT_EQ(flower->parent(), set);
    EXPECT_EQ(cactus->parent(), set);
    EXPECT_FLOAT_EQ(flower->transform.position().y, 0.0f);
    // Cacti count in the same table as flowers. The entries keep the order of registration, so the
    // flower made first is at index 0.
    EXPECT_EQ(c.flower_count, 2);
    ASSERT_EQ(c.all_flowers.size(), 2u);
    EXPECT_EQ(c.all_flowers[0].get(), flower);
}

TEST_F(Plants, OnlyPlantsWithin500OfTheCarShowAfterTheNext300StepCheck) {
    auto& c = creator(marker, 1);
    Object& car = car_at(Vec3(0));
    // 500 itself is within reach and 501 is not, so the values on either side pin down the limit
    // as inclusive.
    const float distances[] = {10, 499, 500, 501, 2000};
    std::vector<Object*> flowers;
    for (float d : distances) flowers.push_back(scene().instantiate(Template(daisy), Vec3(d, 0, 0), Quat(1, 0, 0, 0)));
    steps(298);
    for (Object* f : flowers) EXPECT_TRUE(f->active()) << "no check before step 300";
    e.fixed_step();
    // The creator counts the steps. The counter reads 299 after step 299, and step 300 runs the
    // check and sets it back to 0.
    EXPECT_EQ(c.verefy_rel, 299);
    e.fixed_step();
    EXPECT_EQ(c.verefy_rel, 0);
    for (std::size_t k = 0; k < flowers.size(); ++k)
        EXPECT_EQ(flowers[k]->active(), distances[k] <= 500) << distances[k];

    // The car drives on; the far ones come back at the following check only.
    car.transform.set_position(Vec3(1900, 0, 0));
    steps(299);
    EXPECT_FALSE(flowers[4]->active());
    e.fixed_step();
    EXPECT_TRUE(flowers[4]->active());
    EXPECT_FALSE(flowers[0]->active());
}

TEST_F(Plants, AFlowerFacesANearCameraEvery20thStepAndAHiddenOneStopsTurning) {
    creator(marker, 1);
    car_at(Vec3(0));
    // The camera is at the origin, so z is the distance: 100 is near enough to turn, 160 is too
    // far, and 40 would turn if it were not hidden.
    Object* near = scene().instantiate(Template(daisy), Vec3(0, 0, 100), Quat(1, 0, 0, 0));
    Object* far = scene().instantiate(Template(daisy), Vec3(0, 0, 160), Quat(1, 0, 0, 0));
    Object* hidden = scene().instantiate(Template(daisy), Vec3(0, 0, 40), Quat(1, 0, 0, 0));
    camera->transform.set_rotation(rot::euler(20, 75, 0));
    e.fixed_step();
    // Hidden after one step, so the flower has already started and registered.
    hidden->set_active(false);
    steps(18);
    EXPECT_NEAR(near->transform.euler_angles().y, 0, 1e-3f) << "q counts to 20 first";
    e.fixed_step();
    EXPECT_NEAR(near->transform.euler_angles().y, 75, 1e-3f);
    EXPECT_NEAR(near->transform.euler_angles().x, 0, 1e-3f) << "the camera's yaw alone";
    EXPECT_NEAR(far->transform.euler_angles().y, 0, 1e-3f) << "160 from the camera";
    // Two more turning steps go by, at 40 and 60. The test ends well short of step 300, so the
    // distance check does not show the hidden flower again.
    steps(40);
    EXPECT_NEAR(hidden->transform.euler_angles().y, 0, 1e-3f);
}

TEST_F(Plants, EveryFlowerWithinReachOfTheCameraTurnsWhereverTheCameraGoes) {
    creator(marker, 1);
    // Away from the origin and with a negative x, so a distance taken from the origin or a lost
    // sign would show.
    const Vec3 cam(-37, 0, 212);
    camera->transform.set_position(cam);
    camera->transform.set_rotation(rot::euler(0, 40, 0));
    struct Case {
        Vec3 offset;
        bool turns;
    };
    // The limit lies near 150, measured in a straight line: (-105, 105) is about 148.5 away and
    // turns, while (106, 107) is about 150.6 away and does not.
    const Case cases[] = {{{149, 0, 0}, true},     {{0, 0, -149.5f}, true}, {{-105, 0, 105}, true},
                          {{106, 0, 107}, false},  {{-151, 0, 0}, false},   {{0, 0, 0.5f}, true},
                          {{900, 0, -900}, false}};
    std::vector<Object*> flowers;
    for (const Case& c : cases) flowers.push_back(scene().instantiate(Template(daisy), cam + c.offset, Quat(1, 0, 0, 0)));
    steps(20);
    for (std::size_t k = 0; k < flowers.size(); ++k)
        EXPECT_NEAR(flowers[k]->transform.euler_angles().y, cases[k].turns ? 40 : 0, 1e-3f) << k;

    // The camera drives on to the far flower; it turns at the next 20th step.
    camera->transform.set_position(cam + Vec3(880, 0, -890));
    camera->transform.set_rotation(rot::euler(0, 90, 0));
    // Step 39 in all: coming into reach does not turn a flower at once, it waits for step 40.
    steps(19);
    EXPECT_NEAR(flowers.back()->transform.euler_angles().y, 0, 1e-3f);
    e.fixed_step();
    EXPECT_NEAR(flowers.back()->transform.euler_angles().y, 90, 1e-3f);
    EXPECT_NEAR(flowers[0]->transform.euler_angles().y, 40, 1e-3f) << "left as it was";
}

TEST_F(Plants, AFullTableRefusesRegistrationsWithOneLogLine) {
    auto& c = creator(marker, 1);
    // Setting the counter spares the test from making 99,999 objects. The list itself stays empty,
    // which is why it holds one entry at the end while the counter stands at the maximum.
    c.flower_count = flowers_creator_s::max_flowers - 1;  // as if 99,999 were in
    Object& a = scene().create("a");
    Object& b = scene().create("b");
    Object& d = scene().create("d");
    EXPECT_TRUE(c.add_flower(a));
    EXPECT_FALSE(c.add_flower(b));
    EXPECT_FALSE(c.add_flower(d));
    EXPECT_EQ(c.flower_count, flowers_creator_s::max_flowers);
    EXPECT_EQ(c.all_flowers.size(), 1u);
    // Two registrations were refused but one error is logged, so a full table does not flood the
    // log.
    EXPECT_EQ(Log::error_count(), 1);
    EXPECT_TRUE(Log::contains("100000"));
}

TEST_F(Plants, APlantWithoutACreatorSaysSoAndStillStands) {
    // The scene has no creator here, so the flower finds nowhere to register; it must report that
    // and stay active.
    Object* flower = scene().instantiate(Template(daisy), Vec3(1, 1, 1), Quat(1, 0, 0, 0));
    e.fixed_step();
    EXPECT_TRUE(Log::contains("no \"flowers_creator\""));
    EXPECT_TRUE(flower->active());
}

}  // namespace
