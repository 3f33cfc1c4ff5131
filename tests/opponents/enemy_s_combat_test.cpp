/*
 * Checks how an opponent takes damage, is wrecked and returns, picks a target, fires its bursts
 * and suffers a shock. Damage and shocks are sent as messages to the car, while health, counters
 * and settings are set directly on its script; the following steps then carry out the effect.
 * Combat scenes hold the cars still and switch looking round off, so a test decides with look_now
 * in which step a target is chosen. Bursts are followed through start_shot, which is 0 at rest and
 * 2 after the step that finds a target to fire at.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/weapon_template_names.hpp"
#include "opponent_fixture.hpp"
#include "opponents/bullet_s.hpp"
#include "opponents/enemy_car_end_s.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/store/profile_store.hpp"

using namespace sl;
using sl::testing_opponents::OpponentFixture;

namespace {

// The opponent at the origin facing +z, held still and kept from looking
// round unless a test asks; "player_car" 30 units ahead and a second
// opponent "enemy_car 1" 20 units to the right, both solid cars; a wall
// parked far off that a test can put in the way.
class OpponentCombat : public OpponentFixture {
protected:
    // Height at which the cars are placed, the same for all so that they stand level with each
    // other.
    static constexpr float ride = 0.5f;

    // Builds the scene anew, adds the solid parts and the second opponent, then stops both
    // opponents and puts the cars in place. The pointers to the rival and the wall are set here
    // and are stale after the next load.
    void load_fight() {
        load(6, [this](Scene& s) {
            Object& p = *s.find("player_car");
            auto& body = p.add<RigidBody>(1.0f);
            // Kinematic and free of gravity, so the player stays exactly where a test puts it.
            body.set_kinematic(true);
            body.set_use_gravity(false);
            // 4 long, so the box reaches 2 units toward the opponent from the player's centre. The
            // range cases count on this.
            s.create("body_variant_0", &p).add<BoxCollider>(Vec3(2, 1.3f, 4));
            Object& other = CarBuilder::rival_car(s, "enemy_car 1", 0, 1);
            RivalSpec spec;
            spec.driver = "Bob";
            spec.settings = settings;
            enemy_settings::attach(other, spec, "test.json", 1);
            wall = &s.create("wall");
            wall->add<BoxCollider>(Vec3(10, 6, 1));
            wall->transform.set_position(Vec3(0, 0, -500));
        });
        rival = e.scene().find("enemy_car 1")->get<enemy_s>();
        start_racing();
        hold_still(*opp);
        hold_still(*rival);
        rival->start_race = 0;
        place(player->object(), Vec3(0, ride, 30));
        place(rival->object(), Vec3(20, ride, 0));
        step();
    }

    // A wait of a million steps keeps the car from looking round by itself, and zero speed keeps
    // it in place. Waypoints all at one spot on the z axis leave no bend to steer for.
    static void hold_still(enemy_s& car) {
        car.shot_rel = 1e6f;
        car.my_shot_rel = 1e6f;
        car.max_car_speed = 0;
        car.speed = 0;
        car.array_points.fill(Vec3(0, 0, 200));
    }
    static void place(Object& o, Vec3 at) {
        o.transform.set_position(at);
        // Speed left from before the move would carry the car off its new place. Objects without a
        // body, such as the wall, are only moved.
        if (auto* b = o.get<RigidBody>()) b->stop();
    }

    // The opponent looks round in the next step.
    void look_now() { opp->my_shot_rel = static_cast<float>(opp->target_rel) - 0.5f; }

    // Copies of a template made since the last call for that name. Kept as
    // weak handles: a freed object's address can come back for a new one.
    std::vector<Object*> new_copies(const std::string& name) {
        std::vector<Object*> out;
        // The insertion comes last, so only live objects of this name are marked as seen. It
        // succeeds once per object, so a later call leaves out those already returned.
        for (const auto& o : e.scene().objects())
            if (o->name() == name && !o->destroyed() && seen.insert(o).second) out.push_back(o.get());
        return out;
    }

    enemy_s* rival = nullptr;
    Object* wall = nullptr;
    // Ordered by owner and not by address, so an entry keeps its place after its object is freed.
    std::set<std::weak_ptr<Object>, std::owner_less<>> seen;
};

TEST_F(OpponentCombat, HitsAreDividedByTheArmour) {
    load();
    struct Case {
        float armour, hit, left;
    };
    // Each case takes off 0.25: 0.25 / 1, 0.5 / 2 and 0.125 / 0.5. Both messages must divide
    // alike.
    for (const Case c : {Case{1, 0.25f, 0.75f}, Case{2, 0.5f, 0.75f}, Case{0.5f, 0.125f, 0.75f}}) {
        opp->hp = 1;
        opp->my_armor = c.armour;
        car_object().send("hp_down", c.hit);
        EXPECT_FLOAT_EQ(opp->hp, c.left) << "armour " << c.armour;
        opp->hp = 1;
        car_object().send("hp_down_by_player", c.hit);
        EXPECT_FLOAT_EQ(opp->hp, c.left) << "armour " << c.armour;
    }
    EXPECT_FALSE(Log::contains("no handler"));
    // A NaN fails every comparison, so a plain test for values below zero would let it through.
    for (float bad : {-0.1f, std::nanf("")}) {
        car_object().send("hp_down", bad);
        car_object().send("hp_down_by_player", bad);
    }
    // Still the 0.75 left by the last case above.
    EXPECT_FLOAT_EQ(opp->hp, 0.75f) << "a hit never repairs the car nor spoils its health";
    EXPECT_TRUE(Log::contains("is no damage"));
}

TEST_F(OpponentCombat, OnlyThePlayersHitThatFinishesTheCarIsCredited) {
    // Starting values that differ from the expected ones, so that both the count going from 4 to 5
    // and the first kill being noted can be seen.
    profile().set_int("gc_enemy_death", 4);
    profile().set_int("first_blood", 0);
    profile().set_text("language", "eng");
    load();
    start_racing();
    const float bonus_before = player->bonus;
    opp->hp = 0.5f;
    opp->my_armor = 2;
    // 0.5 / 2 takes off 0.25, so two such hits go from 0.5 to exactly 0. These values have no
    // rounding error, which allows the exact comparisons.
    car_object().send("hp_down_by_player", 0.5f);
    ASSERT_EQ(opp->hp, 0.25f);
    EXPECT_TRUE(banners->texts.empty()) << "still intact";
    car_object().send("hp_down_by_player", 0.5f);
    ASSERT_EQ(opp->hp, 0.0f) << "exactly 0 is destroyed";
    EXPECT_EQ(banners->texts, std::vector<std::string>{"ATTACK BONUS!"});
    EXPECT_FLOAT_EQ(player->bonus, bonus_before + player->bonus_value);
    EXPECT_EQ(player->enemys_kills, 1);
    EXPECT_EQ(profile().get_int("first_blood"), 1);
    EXPECT_EQ(profile().get_int("gc_enemy_death"), 5);

    // A second hit before the destruction step pays nothing more.
    car_object().send("hp_down_by_player", 0.5f);
    EXPECT_EQ(banners->texts.size(), 1u);
    EXPECT_EQ(player->enemys_kills, 1);
    EXPECT_EQ(profile().get_int("gc_enemy_death"), 5);
    // The hit only lowers the health; wrecking, repair and the death count follow in the next
    // step.
    step();
    EXPECT_EQ(opp->hp, 1) << "destroyed and whole again";
    EXPECT_EQ(opp->deaths, 1);

    // Another car's hit never credits the player.
    car_object().send("hp_down", 4.0f);
    ASSERT_LE(opp->hp, 0);
    EXPECT_EQ(banners->texts.size(), 1u);
    EXPECT_FLOAT_EQ(player->bonus, bonus_before + player->bonus_value);
    EXPECT_EQ(player->enemys_kills, 1);
    EXPECT_EQ(profile().get_int("gc_enemy_death"), 5);
}

TEST_F(OpponentCombat, TheBonusBannerIsEnglishOnlyForEnglish) {
    load();
    for (const char* language : {"eng", "rus", "chi"}) {
        opp->language = language;
        // Set back above zero each time, as a car already at 0 would pay nothing for the next hit.
        opp->hp = 0.1f;
        car_object().send("hp_down_by_player", 1.0f);
    }
    // Russian gets the same text as Chinese: whatever is not "eng" here falls to the second
    // banner.
    EXPECT_EQ(banners->texts, (std::vector<std::string>{"ATTACK BONUS!", "攻击奖励!", "攻击奖励!"}));
}

// The race hides its HUD at the player's finish; a kill by a shot still in
// flight then pays as any other, with no banner to show and nothing wrong.
TEST_F(OpponentCombat, AKillAfterTheHudIsHiddenStillPaysAndReportsNothing) {
    load();
    start_racing();
    e.scene().find("gui")->set_active(false);
    const float bonus_before = player->bonus;
    Log::set_echo(false);
    // Cleared right before the hit, so the error count below belongs to it alone.
    Log::clear_capture();
    opp->hp = 0.1f;
    car_object().send("hp_down_by_player", 1.0f);
    EXPECT_EQ(Log::error_count(), 0);
    // The log is shared by the whole program, so echoing is turned on again for what follows.
    Log::set_echo(true);
    EXPECT_TRUE(banners->texts.empty());
    EXPECT_FLOAT_EQ(player->bonus, bonus_before + player->bonus_value);
    EXPECT_EQ(player->enemys_kills, 1);
}

TEST_F(OpponentCombat, ADestroyedCarLeavesItsWreckAndComesBackWholeAtItsSavePoint) {
    // Must be set before loading, as the car is built with it; the wreck has to show the same
    // body.
    body_variant = 3;
    load();
    start_racing();
    opp->save_point = Vec3(lane_x(1), 2, 40);
    step(5);
    // Kept from before the destruction, since the car is far below the track afterwards.
    const Vec3 at = car_object().transform.position();
    opp->hp = 0;
    step();

    const std::vector<Object*> wrecks = new_copies("enemy_car_end");
    ASSERT_EQ(wrecks.size(), 1u);
    // Held as a handle because the wreck is freed before the test ends.
    const ObjRef wreck = wrecks[0];
    const Vec3 thrown = wreck->transform.position() - at;
    // Only x and z are compared, as the wreck may already have risen in this step.
    EXPECT_LT(glm::length(Vec2(thrown.x, thrown.z)), 0.01f) << "made where the car was, then thrown up";
    ASSERT_NE(wreck->get<enemy_car_end_s>(), nullptr);
    EXPECT_EQ(wreck->get<enemy_car_end_s>()->car_mesh_number, 3);
    EXPECT_EQ(opp->car_end_s.get(), wreck->get<enemy_car_end_s>());
    ASSERT_NE(wreck->child(weapon_templates::big_exp), nullptr) << "the explosion rides on the wreck";
    EXPECT_EQ(new_copies(weapon_templates::sound_car_exp).size(), 1u);
    const Vec3 now = car_object().transform.position();
    EXPECT_NEAR(now.x, at.x, 0.01f);
    EXPECT_NEAR(now.z, at.z, 0.01f);
    EXPECT_NEAR(now.y, -500, 0.5f) << "sent to -1000 and held at -500";
    EXPECT_EQ(opp->hp, 1);
    EXPECT_EQ(opp->deaths, 1);

    // The wreck's bodies are looked at one step after it is made; by then only the body of the
    // destroyed car may be left.
    step();
    for (int k = 0; k < CarBodyCatalog::rival_bodies; ++k)
        EXPECT_EQ(wreck->child(CarBuilder::variant_name(k)) != nullptr, k == 3) << "wreck body " << k;

    // 200 steps below the track, then back at the last passed part.
    step(198);
    EXPECT_LT(car_object().transform.position().y, -400);
    step();
    EXPECT_NEAR(car_object().transform.position().x, lane_x(1), 0.01f);
    EXPECT_NEAR(car_object().transform.position().z, 40, 0.01f);
    EXPECT_EQ(opp->hp, 1);

    // The wreck lives 400 steps.
    step(199);
    ASSERT_TRUE(wreck && !wreck->destroyed());
    step();
    // The handle may be empty or still point to an object marked as destroyed; both count as gone.
    EXPECT_TRUE(!wreck || wreck->destroyed());
}

TEST_F(OpponentCombat, SeesOnlyWhatItsRayReachesFirstWithin100Units) {
    load_fight();
    // An opponent is fired at only when it is ahead of the player in points, and the last case
    // expects a burst at the rival.
    rival->points_passed = player->points_passed + 1;  // worth a shot once seen
    struct Case {
        const char* what;
        Vec3 player_at;
        Vec3 wall_at;
        Vec3 rival_at;
        // Null where no target may be found.
        const Object* target;
    };
    const Vec3 away(0, 0, -500);
    const Vec3 far_off(-200, ride, -300);
    const Case cases[] = {
        {"player in sight", Vec3(0, ride, 30), away, far_off, &player->object()},
        // The player's box reaches 2 units toward the ray.
        {"player's box 96 units off", Vec3(0, ride, 98), away, far_off, &player->object()},
        {"player's box 102 units off", Vec3(0, ride, 104), away, far_off, nullptr},
        {"wall between", Vec3(0, ride, 30), Vec3(0, 1, 10), far_off, nullptr},
        {"the rival alone", Vec3(0, ride, 130), away, Vec3(20, ride, 0), &rival->object()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(player->object(), c.player_at);
        place(*wall, c.wall_at);
        place(rival->object(), c.rival_at);
        // Target and burst are kept from step to step, so without this reset one case's result
        // would leak into the next.
        opp->curr_target = nullptr;
        opp->start_shot = 0;
        step();
        look_now();
        step();
        EXPECT_EQ(opp->curr_target.get(), c.target);
        EXPECT_EQ(opp->start_shot, c.target ? 2 : 0) << "a target starts the burst";
    }
}

TEST_F(OpponentCombat, FiresAtAnotherOpponentOnlyWhenItIsAheadOfThePlayer) {
    load_fight();
    place(player->object(), Vec3(0, ride, 130));  // out of sight
    place(rival->object(), Vec3(20, ride, 20));
    set_progress(*player, 3, 0.01f);
    // The rival's second number is the larger one, yet with 3 whole points each it does not count
    // as ahead.
    set_progress(*rival, 3, 0.09f);  // level on whole points
    step();
    look_now();
    step();
    ASSERT_EQ(opp->curr_target.get(), &rival->object());
    EXPECT_EQ(opp->start_shot, 0);
    // Neither car moves, so this direction still holds after the 40 steps.
    const Vec3 to_rival = glm::normalize(rival->object().transform.position() - opp->cannon->transform.position());
    // Well past count 20, at which the first shot of a burst would fall.
    step(40);
    EXPECT_TRUE(new_copies(weapon_templates::bullet(1)).empty()) << "no fire at a car not ahead of the player";
    EXPECT_GT(glm::dot(opp->cannon->transform.forward(), to_rival), 0.99f) << "but the turret follows it";
    EXPECT_EQ(opp->curr_target.get(), &rival->object()) << "it stays the target";

    set_progress(*rival, 4, 0.09f);
    look_now();
    // The look step counts 2, so 20 steps end at count 21: after the shot at 20 and before the one
    // at 25.
    step(20);
    EXPECT_EQ(new_copies(weapon_templates::bullet(1)).size(), 1u);
}

TEST_F(OpponentCombat, AttackingOnlyThePlayerIgnoresOtherOpponents) {
    load_fight();
    place(player->object(), Vec3(0, ride, 130));  // out of sight
    rival->points_passed = player->points_passed + 2;
    opp->attack_only_player = true;
    // Looks several times, because the choice among targets is random and a single look could miss
    // a wrong one by luck.
    for (int look = 0; look < 5; ++look) {
        look_now();
        step();
        EXPECT_FALSE(opp->curr_target) << "look " << look;
    }
    // Counter-check: the same scene without the setting finds the rival, so it was the setting
    // that kept it out.
    opp->attack_only_player = false;
    look_now();
    step();
    EXPECT_EQ(opp->curr_target.get(), &rival->object()) << "the rival was in sight all along";
}

TEST_F(OpponentCombat, APreferredPlayerWinsOverTheRandomPick) {
    load_fight();
    rival->points_passed = player->points_passed + 2;
    opp->player_is_target_random = 1;
    for (int look = 0; look < 6; ++look) {
        look_now();
        step();
        // Both cars must be in view, or the player would win for lack of another choice. Were both
        // equally likely, six picks of the player in a row would happen once in 64 runs.
        ASSERT_EQ(opp->in_ray_count, 2);
        EXPECT_EQ(opp->curr_target.get(), &player->object()) << "look " << look;
    }
}

TEST_F(OpponentCombat, EachWeaponKindFiresItsBurst) {
    load_fight();
    // Moves the rival away, so every burst goes at the player.
    place(rival->object(), Vec3(-200, ride, -300));
    // The value of start_shot when the projectile appears, and its distance from the muzzle along
    // the muzzle's right side.
    struct Shot {
        int at;
        float offset;
    };
    // Flashes are listed apart from shots, as kind 1 fires three times with a single flash. The
    // end is the count at which the burst would be over.
    struct Case {
        int kind;
        std::vector<Shot> shots;
        std::vector<int> flashes;
        int end;
    };
    const Case cases[] = {
        {1, {{20, 0.25f}, {25, 0}, {30, -0.25f}}, {20}, 38},
        {2, {{20, 0}}, {20}, 25},
        {3, {{20, 0}, {30, 0}, {40, 0}}, {20, 30, 40}, 50},
        {4, {{20, 0.3f}, {30, 0}, {40, -0.3f}}, {20, 30, 40}, 50},
        {5, {{20, 0}}, {20}, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        opp->my_cannon = c.kind;
        look_now();
        std::vector<Shot> shots;
        std::vector<int> flashes;
        int steps = 0;
        // Tested after the step, because start_shot is still 0 before the look step and a loop
        // tested first would not run at all.
        do {
            step();
            ++steps;
            const Transform& muzzle = opp->bullet_point->transform;
            // Copies already seen are left out, so a projectile is recorded only in the step that
            // makes it, while it is still near the muzzle.
            for (Object* b : new_copies(weapon_templates::bullet(c.kind))) {
                shots.push_back({opp->start_shot, glm::dot(b->transform.position() - muzzle.position(), muzzle.right())});
                const auto* script = b->get<bullet_s>();
                ASSERT_NE(script, nullptr);
                EXPECT_EQ(script->my_target.get(), &player->object());
                // The shooter's name travels with the projectile; it decides whose car is flown
                // through and who gets the credit.
                EXPECT_EQ(script->main, "enemy_car");
            }
            for (Object* f : new_copies(weapon_templates::bullet_flash(c.kind))) {
                flashes.push_back(opp->start_shot);
                EXPECT_EQ(f->parent(), opp->bullet_point.get());
            }
            for (Object* sound : new_copies(weapon_templates::sound_weapon(c.kind)))
                EXPECT_EQ(sound->parent(), &car_object());
        } while (opp->start_shot != 0 && steps < 100);
        // For kind 1 the end at 38 comes after 37 steps, since the first step goes straight to 2.
        EXPECT_EQ(steps, c.end - 1) << "from the look-around step, which counts 2";
        EXPECT_FALSE(opp->curr_target) << "the burst ends without a target";
        ASSERT_EQ(shots.size(), c.shots.size());
        for (std::size_t k = 0; k < shots.size(); ++k) {
            EXPECT_EQ(shots[k].at, c.shots[k].at) << "shot " << k;
            EXPECT_NEAR(shots[k].offset, c.shots[k].offset, 0.02f) << "shot " << k;
        }
        EXPECT_EQ(flashes, c.flashes);
    }
    // Firing sounds go after 2 seconds.
    step(152);
    for (int kind = 1; kind <= 5; ++kind)
        EXPECT_EQ(car_object().child(weapon_templates::sound_weapon(kind)), nullptr) << "kind " << kind;
}

TEST_F(OpponentCombat, AShockFlickersSpinsTheHeadingOnceAndEnds) {
    load();
    start_racing();
    hold_still(*opp);
    step(30);
    MeshRenderer& shell = *opp->mesh_for_b5_rend;
    car_object().send("bullet5_shock");
    EXPECT_EQ(opp->shock_time, 300);
    EXPECT_TRUE(shell.enabled);

    // Step by step the offset jitters by (-0.3 + 0.6 r) on each axis.
    for (int k = 0; k < 4; ++k) {
        const Vec2 before = shell.material.main_texture_offset;
        const std::uint64_t seed = 77 + static_cast<std::uint64_t>(k);
        Random::seed(seed);
        // Seeding twice with the same number lets the test draw the values first and the step draw
        // them again. This holds only while the x jitter, then the y jitter, are the step's first
        // draws.
        const float rx = Random::value(), ry = Random::value();
        Random::seed(seed);
        step();
        const Vec2 moved = shell.material.main_texture_offset - before;
        EXPECT_NEAR(moved.x, -0.3f + 0.6f * rx, 1e-5f);
        EXPECT_NEAR(moved.y, -0.3f + 0.6f * ry, 1e-5f);
    }
    EXPECT_EQ(opp->shock_time, 296);

    // At 295 the rotation object turns by a random heading, then eases back.
    Random::seed(5);
    // Two draws go to the jitter of x and y, so the heading comes from the third. A new draw
    // before it would shift this.
    Random::value();
    Random::value();
    const float spin = Random::value() * 360;
    Random::seed(5);
    Transform& heading = opp->my_rot_obj->transform;
    const float yaw_before = heading.euler_angles().y;
    step();
    // Brings the difference into -180 to 180, so that 359.9 degrees reads as -0.1 and not as a
    // large error.
    EXPECT_NEAR(wrap360(heading.euler_angles().y - yaw_before - spin + 180) - 180, 0, 0.5f);
    const float off = rot::angle_between(heading.rotation(), car_object().transform.rotation());
    step();
    EXPECT_LT(rot::angle_between(heading.rotation(), car_object().transform.rotation()), off);

    // A new hit starts the count again; at 0 the shell goes dark.
    step(100);
    car_object().send("bullet5_shock");
    // The new hit sets the count to 300 whatever was left of the old one; 299 steps leave 1, with
    // the shell still lit.
    step(299);
    EXPECT_TRUE(shell.enabled);
    step();
    EXPECT_EQ(opp->shock_time, 0);
    EXPECT_FALSE(shell.enabled);
}

TEST_F(OpponentCombat, TakesItsCombatSettingsStretchesTheLookAroundWaitAndReadsTheVolume) {
    // Stored from 0 to 100 and used from 0 to 1, so 40 becomes 0.4.
    profile().set_float("sound_value", 40);
    settings["shot_rel"] = 100;
    settings["my_armor"] = 1.5;
    settings["player_is_target_random"] = 0.6;
    settings["attack_only_player"] = true;
    load();
    EXPECT_FLOAT_EQ(opp->my_armor, 1.5f);
    EXPECT_FLOAT_EQ(opp->player_is_target_random, 0.6f);
    EXPECT_TRUE(opp->attack_only_player);
    // The setting of 100 is lengthened to 105, while the first wait is random and only its range
    // can be checked.
    EXPECT_FLOAT_EQ(opp->shot_rel, 105);
    EXPECT_GE(opp->my_shot_rel, 30);
    EXPECT_LE(opp->my_shot_rel, 135);
    EXPECT_FLOAT_EQ(opp->sound_value, 0.4f);
    EXPECT_EQ(opp->targets[0].get(), e.scene().find("player_car"));
    EXPECT_EQ(opp->enemy_arr_count, 1) << "no other opponent in this scene";
    profile().set_float("sound_value", 70);
    // A new volume in the profile takes effect on this car only once the message asks for it to be
    // read again.
    car_object().send("refresh_volume");
    EXPECT_FLOAT_EQ(opp->sound_value, 0.7f);
}

}  // namespace

namespace {
TEST_F(OpponentCombat, ABurstStopsWhenItsTargetIsWrecked) {
    // Both signs of a wreck are tried. A destroyed opponent has its health back at 1 while it is
    // held below the track, so health alone would not tell.
    for (const bool below : {false, true}) {
        SCOPED_TRACE(below ? "parked below the track" : "destroyed");
        load_fight();
        place(rival->object(), Vec3(-200, ride, -300));
        opp->my_cannon = 3;  // shots at 20, 30 and 40
        look_now();
        while (opp->start_shot < 25) step();
        // The loop stops at count 25, between the shots at 20 and 30. This call also marks the
        // first projectile as seen, so the check below finds only later ones.
        ASSERT_EQ(new_copies(weapon_templates::bullet(3)).size(), 1u);
        if (below) place(player->object(), Vec3(0, -1000, 30));
        else player->hp = 0;
        // Passes the counts 30 and 40, where the other two shots would have fallen.
        step(30);
        EXPECT_TRUE(new_copies(weapon_templates::bullet(3)).empty()) << "no shot at a wreck";
        EXPECT_EQ(opp->start_shot, 0);
        EXPECT_FALSE(opp->curr_target);
    }
}
}  // namespace
