/*
 * Plays the player's weapon against standing opponents: which one becomes the target, how the mark
 * is drawn over it, when shots leave during a burst and how the turret turns. A test calls race()
 * to build and load a track with rivals, after which closed_enemy has been chosen. It then calls
 * play_step(), which lets the car read the attack button before the fixed step moves the burst on.
 * Results are read from the car's own fields and from scene objects found by template name.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "content/car_body_style.hpp"
#include "content/enemy_settings.hpp"
#include "content/track_data.hpp"
#include "content/weapon_template_names.hpp"
#include "opponents/bullet_s.hpp"
#include "opponents/enemy_s.hpp"
#include "platform/render/particle_emitter.hpp"
#include "race/firing_pattern.hpp"
#include "race_fixture.hpp"

using namespace sl;
using sl::testing_race::RaceFixture;
using sl::testing_race::TestTrack;

namespace {

// The player's car at the origin facing +z with the chase camera behind it,
// and opponents standing where a test puts them.
class Weapons : public RaceFixture {
protected:
    // Rivals are given as ground positions, the first becoming index 0. `more` adds further
    // objects while the track is being built, and `scene` matters because some scene names ban
    // weapons.
    void race(std::vector<Vec3> rivals, int car_number = 0, int attacks = 3, std::function<void(Scene&)> more = {},
              const std::string& scene = "test_race") {
        // Both values must be in the store before load(), since the car takes its body and its
        // number of attacks from them.
        store().set_int("car_number", car_number);
        store().set_int("lvl_weapon", attacks);
        TestTrack t;
        t.scene = scene;
        // Captured by value, so the callback stays valid for as long as the track holds it.
        t.extra = [rivals, more](Scene& s) {
            for (std::size_t i = 0; i < rivals.size(); ++i) {
                // The first rival has no number and the next is "enemy_car 1"; rival_object()
                // builds the same names, so the two must change together.
                const std::string name = i == 0 ? "enemy_car" : "enemy_car " + std::to_string(i);
                Object& car = CarBuilder::rival_car(s, name, 0, 1);
                car.transform.set_position(rivals[i] + Vec3(0, CarBuilder::ride_height(CarBodyCatalog::rival(0)), 0));
                RivalSpec spec;
                spec.driver = "Rival" + std::to_string(i);
                spec.settings = {{"max_car_speed", 1.0}, {"acceleration", 0.005}, {"speed_correction", 0.2}};
                enemy_settings::attach(car, spec, "test.json", i);
            }
            if (more) more(s);
        };
        load(t);
        start_racing();
        step(10);  // past the controller's shake gap; the camera settles behind
    }

    Object* rival_object(int i) { return e.scene().find(i == 0 ? "enemy_car" : ("enemy_car " + std::to_string(i)).c_str()); }
    void move_rival(int i, Vec3 at) { rival_object(i)->transform.set_position(at + Vec3(0, 0.6f, 0)); }

    // One frame's attack check, then a fixed step.
    void play_step(bool attack) {
        // The order matters: update() sees the button first, so a press already counts in the step
        // that follows. That is why burst step 2 falls on play step 1.
        hold(control::attack, attack);
        car->update();
        step();
    }

    // The scene's list can still hold objects marked as destroyed, so they are left out here.
    std::vector<Object*> live(const std::string& name) {
        std::vector<Object*> out;
        for (const auto& o : e.scene().objects())
            if (o->name() == name && !o->destroyed()) out.push_back(o.get());
        return out;
    }

    // Draws a fresh GUI pass and finds the mark by its texture; null means it was not drawn. The
    // pointer leads into that pass's command list, so read it before drawing another.
    const GuiCommand* aim_mark() {
        e.system<GuiSystem>()->gui_pass(e);
        for (const GuiCommand& c : e.system<GuiSystem>()->gui().commands())
            if (c.texture == car->aim_image) return &c;
        return nullptr;
    }
};

struct target_case {
    const char* what;
    std::vector<Vec3> rivals;
    bool wall;
    int expected;  // index of the rival chosen, -1 for none
    // Compared with on_screen_count. A rival behind the wall or 120 units away adds nothing to it,
    // even though it stands straight ahead.
    int on_screen;
};

TEST_F(Weapons, TheTargetIsTheNearestOpponentThatSeesTheCarAndIsOnTheScreen) {
    // In the second case the rivals are about 45.1 and 20.2 units away and the nearer one is
    // listed last, so taking the first in the list would fail.
    const target_case cases[] = {
        {"one ahead", {{0, 0, 30}}, false, 0, 1},
        {"the nearer of two ahead", {{-3, 0, 45}, {3, 0, 20}}, false, 1, 2},
        {"behind the camera", {{0, 0, -30}}, false, -1, 0},
        {"in sight but off the side of the screen", {{60, 0, 5}}, false, -1, 0},
        {"on the screen but 120 units away", {{0, 0, 120}}, false, -1, 0},
        {"behind a wall", {{0, 0, 40}}, true, -1, 0},
        {"an off-screen one does not hide one in view", {{-70, 0, 10}, {0, 0, 60}}, false, 1, 1},
    };
    for (const target_case& c : cases) {
        const bool wall = c.wall;
        race(c.rivals, 0, 3, [wall](Scene& s) {
            if (!wall) return;
            Object& w = s.create("wall");
            // Half way to the rival at z 40, so the wall cuts the line between the two cars.
            w.transform.set_position(Vec3(0, 1, 20));
            w.add<BoxCollider>(Vec3(20, 6, 1));
        });
        EXPECT_EQ(car->on_screen_count, c.on_screen) << c.what;
        if (c.expected < 0) {
            EXPECT_FALSE(car->closed_enemy) << c.what;
            continue;
        }
        ASSERT_TRUE(car->closed_enemy) << c.what;
        EXPECT_EQ(car->closed_enemy.get(), rival_object(c.expected)) << c.what;
    }
}

TEST_F(Weapons, TheSpinningMarkSitsOverTheTargetAtAScreenSeventhInSize) {
    race({{0, 0, 25}});
    step(150);  // the chase camera has eased into place
    const Object* target = car->closed_enemy.get();
    ASSERT_NE(target, nullptr);
    const Vec2 at = target->get<enemy_s>()->my_2d_pos;
    const Camera* view = e.scene().find("real_camera")->get<Camera>();
    const Vec3 v = view->world_to_viewport(target->transform.position());
    // GUI space here is 1000 by 500 with y running down, while viewport y runs up; the viewport's
    // centre (0.5, 0.5) becomes (500, 250).
    EXPECT_NEAR(at.x, v.x * 1000, 0.5f);
    EXPECT_NEAR(at.y, 500 - v.y * 500, 0.5f);

    const GuiCommand* mark = aim_mark();
    ASSERT_NE(mark, nullptr);
    // Both numbers are integers, so the expected side is 71, not 71.43.
    EXPECT_FLOAT_EQ(mark->rect.width, 500 / 7);
    EXPECT_FLOAT_EQ(mark->rect.height, 500 / 7);
    EXPECT_FLOAT_EQ(mark->rect.x + mark->rect.width / 2, at.x);
    EXPECT_FLOAT_EQ(mark->rect.y + mark->rect.height / 2, at.y);
    // The spin is carried by the GUI matrix, turning about the target's point, so the rectangle
    // itself stays upright and centred.
    const Mat2D turn = Mat2D::rotate_about(car->aim_rot, at.x, at.y);
    EXPECT_FLOAT_EQ(mark->matrix.a, turn.a);
    EXPECT_FLOAT_EQ(mark->matrix.b, turn.b);
    const float before = car->aim_rot;
    step();
    EXPECT_FLOAT_EQ(car->aim_rot, before + 4);

    car->shot = 0;
    EXPECT_EQ(aim_mark(), nullptr) << "no attacks left";
    // One attack is given back first, so that the finish alone is what hides the mark.
    car->shot = 1;
    car->was_finish = 1;
    EXPECT_EQ(aim_mark(), nullptr) << "finished";
}

// How one car's burst runs. Burst steps count from the press, and a burst costs one attack however
// many shots it holds.
struct pattern_case {
    int car;
    std::vector<int> shots;   // burst steps of the shots
    // Sideways distance of a shot from the muzzle along its right axis, in the order of `shots`;
    // left empty where a test does not read it.
    std::vector<float> offsets;
    int flashes;              // per burst
    // Where the camera's quake_bias starts when a burst begins.
    float bias;
    // Burst step at which the burst is over and the next may start.
    int end;
};

TEST_F(Weapons, EachCarFiresItsPatternAtTheTargetAndHoldingRepeatsIt) {
    const pattern_case cases[] = {
        {0, {2, 7, 13}, {0.25f, 0, -0.25f}, 1, 0.15f, 20},
        {1, {2}, {0}, 1, 0.15f, 5},
        {2, {2, 12, 22}, {0, 0, 0}, 3, 0.1f, 30},
        {3, {2, 20, 40}, {0.3f, 0, -0.3f}, 3, 0.12f, 50},
        {4, {2}, {0}, 1, 0.15f, 25},
    };
    for (const pattern_case& c : cases) {
        const std::string what = "car " + std::to_string(c.car);
        race({{0, 0, 60}}, c.car, 3);
        ASSERT_TRUE(car->closed_enemy) << what;
        const std::string bullet = weapon_templates::bullet(c.car + 1);
        std::vector<int> shot_steps;
        ObjRef last;
        // Runs a few steps past three bursts, so a shot fired after the attacks are used up would
        // show in the list.
        for (int t = 1; t <= 3 * c.end + 5; ++t) {
            // Keep the target standing still ahead whatever the shots do.
            move_rival(0, Vec3(0, 0, 60));
            play_step(true);
            // my_bullet keeps pointing at the latest bullet, so a shot is noticed by the reference
            // changing.
            if (!car->my_bullet || car->my_bullet == last) continue;
            last = car->my_bullet;
            shot_steps.push_back(t);
            const Transform& muzzle = car->bullet_point->transform;
            const Vec3 along = last->transform.position() - muzzle.position();
            // The index starts again with each burst: car 0's fourth shot is expected at the first
            // offset, 0.25.
            const std::size_t k = (shot_steps.size() - 1) % c.shots.size();
            EXPECT_NEAR(glm::dot(along, muzzle.right()), c.offsets[k], 1e-3f) << what << " shot " << shot_steps.size();
            const auto* b = last->get<bullet_s>();
            ASSERT_NE(b, nullptr) << what;
            EXPECT_EQ(b->my_target.get(), rival_object(0)) << what;
            EXPECT_EQ(b->main, "player_car") << what;
            EXPECT_FLOAT_EQ(b->to_target, 0.3f) << what;
        }
        // Three bursts: a burst reaching its end value in a step lets the
        // held button start the next in that step's frame.
        std::vector<int> expected;
        // For car 0, with an end of 20, bursts begin 19 steps apart: shots at 1, 6, 12, then 20,
        // 25, 31, then 39, 44, 50.
        for (int burst = 0; burst < 3; ++burst)
            for (int s : c.shots) expected.push_back(burst * (c.end - 1) + s - 1);
        EXPECT_EQ(shot_steps, expected) << what;
        EXPECT_EQ(car->shot, 0) << what;
    }
}

TEST_F(Weapons, FlashShakeAndSoundComeWithTheShotsThePatternNames) {
    const pattern_case cases[] = {
        {0, {2, 7, 13}, {}, 1, 0.15f, 20},
        {2, {2, 12, 22}, {}, 3, 0.1f, 30},
        {3, {2, 20, 40}, {}, 3, 0.12f, 50},
    };
    for (const pattern_case& c : cases) {
        const std::string what = "car " + std::to_string(c.car);
        race({{0, 0, 60}}, c.car, 1);
        int flashes = 0, sounds = 0;
        // A single press gives a single burst; the loop below looks at this step as t = 1 before
        // playing more.
        play_step(true);
        EXPECT_FLOAT_EQ(controller->quake_down_speed, 0.007f) << what;
        EXPECT_FLOAT_EQ(controller->cam_to_start_speed, 20) << what;
        // One step of decay has already run: car 0 starts at 0.15 and stands at 0.143.
        EXPECT_NEAR(controller->quake_bias, c.bias - 0.007f, 1e-5f) << what;
        for (int t = 1; t <= c.end; ++t) {
            if (t > 1) play_step(false);
            // What has been counted is renamed, so an object living for several steps is not
            // counted again. live() returns its own list, which renaming does not disturb.
            for (Object* f : live(weapon_templates::bullet_flash(c.car + 1)))
                if (f->parent() == car->bullet_point.get() && f->get<ParticleEmitter>()) ++flashes, f->set_name("seen");
            for (Object* s : live(weapon_templates::sound_weapon(c.car + 1)))
                if (s->parent() == &car->object()) ++sounds, s->set_name("heard");
        }
        EXPECT_EQ(flashes, c.flashes) << what;
        EXPECT_EQ(sounds, static_cast<int>(c.shots.size())) << what;
    }
}

TEST_F(Weapons, NoFiringWithTheOptionsOpenOrWithoutAttacks) {
    // An object with this tag is enough to hold fire; nothing else of the options screen is
    // needed.
    race({{0, 0, 40}}, 1, 2, [](Scene& s) { s.create("options").set_tag("tag_options"); });
    for (int t = 0; t < 10; ++t) play_step(true);
    EXPECT_EQ(car->shot, 2);
    EXPECT_FALSE(car->my_bullet);

    e.scene().destroy(*e.scene().find_with_tag("tag_options"));
    // Car 1's burst ends at 5, so its two shots leave on steps 1 and 5 and the remaining steps
    // show that no third follows.
    for (int t = 0; t < 30; ++t) play_step(true);
    EXPECT_EQ(car->shot, 0) << "two attacks, then nothing until the next lap";
    // Weapon templates are numbered from one, so car 1 fires bullet 2.
    EXPECT_EQ(live(weapon_templates::bullet(2)).size(), 2u);
}

TEST_F(Weapons, TheBanScenesTurnTheTurretButNeverFireNorMark) {
    for (const char* scene : {"scene7", "scene13", "scene8"}) {
        const bool banned = std::string(scene) != "scene8";
        race({{10, 0, 30}}, 0, 2, {}, scene);
        EXPECT_EQ(car->allow_weapon, banned ? 0 : 1) << scene;
        // A target is found in the banned scenes too, so the missing mark there comes from the ban
        // and not from having nothing to aim at.
        ASSERT_TRUE(car->closed_enemy) << scene;
        EXPECT_EQ(aim_mark() == nullptr, banned) << scene;
        for (int t = 0; t < 30; ++t) play_step(true);
        EXPECT_EQ(car->shot, banned ? 2 : 0) << scene;
        // The target's bearing is about 18 degrees to the right; 5 is enough to show the turret
        // turning without waiting for it to arrive.
        const float yaw = car->cannon->transform.euler_angles().y;
        EXPECT_GT(yaw, 5.0f) << scene << ": the turret follows the target on the right";
    }
}

TEST_F(Weapons, LosingTheTargetStopsTheBurstAndTheTurretReturns) {
    race({{20, 0, 30}}, 3, 2);
    for (int t = 0; t < 40; ++t) step();  // the turret turns toward it
    const Vec3 angles = car->cannon->transform.euler_angles();
    // atan2(20, 30) is about 33.7 degrees, measured from straight ahead toward the right.
    const float bearing = glm::degrees(std::atan2(20.0f, 30.0f));
    EXPECT_NEAR(angles.y, bearing, 3.0f) << "aimed at the target's bearing";
    // A tiny negative pitch may read as nearly 360, so the smaller way round is compared with
    // zero.
    EXPECT_NEAR(std::min(angles.x, 360 - angles.x), 0, 1e-3f) << "never pitched";

    // Car 3 still has shots due at burst steps 20 and 40 after this one, which leaves something to
    // cancel.
    play_step(true);
    ObjRef first = car->my_bullet;
    ASSERT_TRUE(first);
    move_rival(0, Vec3(0, 0, -40));  // behind the camera
    play_step(false);
    EXPECT_EQ(car->start_shot, 0);
    EXPECT_FALSE(car->closed_enemy);
    EXPECT_EQ(car->shot, 1) << "the spent attack is not returned";
    // Three times the length of the whole burst, so a shot that had not been cancelled would have
    // replaced my_bullet by now.
    for (int t = 0; t < 150; ++t) play_step(false);
    EXPECT_EQ(car->my_bullet, first) << "the rest of the burst is cancelled";
    EXPECT_LT(rot::angle_between(car->cannon->transform.local_rotation(), rot::identity()), 1.0f)
        << "the turret rests straight ahead again";
}

}  // namespace
