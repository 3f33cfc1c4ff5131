// How an opponent fights: it looks round for the cars it can see, turns its
// turret to the one it picks and fires its weapon's burst; projectiles cost
// it health by its armour, a kind-5 hit shocks it, and at no health left it
// blows up and leaves a wreck. The player is credited for finishing it off.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "foundation/effect_tools.hpp"
#include "foundation/scene_helpers.hpp"
#include "opponents/enemy_car_end_s.hpp"
#include "opponents/enemy_s.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/store/profile_store.hpp"
#include "race/firing_pattern.hpp"
#include "race/player_car_s.hpp"
#include "race/race_banner.hpp"

namespace sl {
namespace {
constexpr float shot_rel_stretch = 1.05f;
constexpr float first_look_delay = 30;
constexpr float look_delay = 40;
constexpr float sight_range = 100;
constexpr float quick_turret = 0.7f;  // weapon kind 3 swings its turret faster
constexpr float turret_follow = 0.3f;
constexpr int shock_steps = 300;
constexpr int spin_at = 295;
constexpr float jitter_back = 0.3f;
constexpr float jitter_span = 0.6f;
constexpr double car_exp_seconds = 3;
constexpr float wreck_depth = -1000;
}  // namespace

void enemy_s::combat_init() {
    // A setting of 200 becomes 210, which puts the first look round between about 30 and 240 steps
    // after shooting starts.
    shot_rel = std::ceil(shot_rel * shot_rel_stretch);
    my_shot_rel = shot_rel * Random::value() + first_look_delay;
}

// Slot 0 is kept for the player even when no such object is found, so other opponents fill slots 1
// to 4. look_around relies on this when it tries slot 0 alone or prefers the player.
void enemy_s::collect_targets() {
    Scene& s = scene();
    targets[0] = s.find("player_car");
    enemy_arr_count = 1;
    for (Object* o : s.find_all_with_tag("tag_enemy")) {
        if (o == &object()) continue;
        if (enemy_arr_count == max_targets) {
            Log::error("enemy_s: \"" + object().name() + "\" can keep only " + std::to_string(max_targets - 1) +
                       " other opponents as targets; \"" + o->name() + "\" is never fired at");
            continue;
        }
        targets[static_cast<std::size_t>(enemy_arr_count++)] = o;
    }
}

// A stored 80 becomes 0.8.
void enemy_s::refresh_volume() { sound_value = profile().get_float("sound_value") / 100; }

void enemy_s::hp_down(float v) { take_damage(v, my_armor); }

void enemy_s::hp_down_by_player(float v) {
    // Only the hit that finishes the car off pays; a later one before the
    // wreck is made finds it destroyed already.
    if (take_damage(v, my_armor)) credit_player();
}

void enemy_s::credit_player() {
    Scene& s = scene();
    show_banner(s, pick(std::string("ATTACK BONUS!"), std::string("攻击奖励!")));
    if (player_car_s) {
        player_car_s->object().send("add_bonus");
        ++player_car_s->enemys_kills;
    } else {
        report_missing("script on \"player_car\": a kill by the player earns no bonus");
    }
    ProfileStore& p = profile();
    p.set_int("first_blood", 1);
    p.set_int("gc_enemy_death", p.get_int("gc_enemy_death") + 1);
}

void enemy_s::bullet5_shock() {
    // Set, not added: a hit during a shock starts the 300 steps afresh.
    shock_time = shock_steps;
    if (mesh_for_b5_rend) mesh_for_b5_rend->enabled = true;
}

// The order lets a burst begin in the step of the look, and each shot leave along the turret
// direction just set.
void enemy_s::shot_system() {
    if (++target_rel > my_shot_rel) look_around();
    aim();
    firing_step();
}

// Draws the next wait, then casts one ray at each candidate and counts as seen those whose own
// body is what the ray hits within 100 units. With nobody seen, an earlier curr_target stands and
// the turret goes on following it.
void enemy_s::look_around() {
    target_rel = 0;
    in_ray_count = 0;
    my_shot_rel = shot_rel * Random::value() + look_delay;
    ray_start_point = transform().position();

    const int candidates = attack_only_player ? 1 : enemy_arr_count;
    for (int k = 0; k < candidates; ++k) {
        const auto i = static_cast<std::size_t>(k);
        target_ray[i] = {};
        const Object* candidate = targets[i].get();
        if (!candidate) continue;
        const Vec3 to = candidate->transform.position() - ray_start_point;
        if (glm::length(to) <= 0) continue;
        target_ray[i] = physics::raycast(ray_start_point, glm::normalize(to), sight_range);
        const RayHit& hit = target_ray[i];
        if (hit && hit.body_object && hit.body_object->name() == candidate->name())
            target_in_ray[static_cast<std::size_t>(in_ray_count++)] = targets[i];
    }
    if (in_ray_count > 0) {
        curr_target = target_in_ray[static_cast<std::size_t>(Random::pick(in_ray_count))];
        // At the default 0.3, about three looks in ten turn to the player if it was seen, whatever
        // the draw above gave.
        const bool prefer_player = Random::value() < player_is_target_random;
        if (prefer_player && targets[0])
            for (int k = 0; k < in_ray_count; ++k)
                if (target_in_ray[static_cast<std::size_t>(k)] == targets[0]) curr_target = targets[0];
    }
    // Starts a burst from 1, or stops one under way when the target is not allowed; the turret
    // keeps aiming either way.
    if (curr_target) start_shot = may_fire_at(*curr_target) ? 1 : 0;
}

// An opponent must have passed strictly more points than the player: 13 against 12 is allowed, 12
// against 12 is refused.
bool enemy_s::may_fire_at(const Object& target) const {
    if (target.tag() != "tag_enemy") return true;
    const auto* rival = target.get<race_entrant>();
    const int theirs = rival ? rival->points_passed : 0;
    const int players = player_car_s ? player_car_s->points_passed : 0;
    return theirs > players;
}

void enemy_s::aim() {
    if (!curr_target || !cannon) return;
    Transform& turret = cannon->transform;
    const Vec3 look = curr_target->transform.position() - turret.position();
    if (glm::length(look) <= 0) return;
    cannon_rot = rot::look_rotation(look);
    // Turns by a share of the remaining angle each step: with a still target, 0.3 leaves about 17%
    // of the angle after 5 steps, 0.7 about 0.2%.
    turret.set_rotation(rot::slerp(turret.rotation(), cannon_rot, my_cannon == 3 ? quick_turret : turret_follow));
}

// start_shot is both flag and clock: 0 is idle, and a burst counts up from 1 to the pattern's end.
// The count rises before the lookup, so 2 is the first value shot_at sees.
void enemy_s::firing_step() {
    if (start_shot < 1) return;
    ++start_shot;
    const race_entrant* target = curr_target ? curr_target->get<race_entrant>() : nullptr;
    if (!curr_target || (target && target->wrecked())) {
        // The target is gone or wrecked: the burst ends.
        start_shot = 0;
        curr_target = nullptr;
        return;
    }
    const firing_pattern& pattern = firing_pattern::opponent(my_cannon);
    if (const firing_shot* shot_now = pattern.shot_at(start_shot)) fire(*shot_now);
    // Clearing the target leaves the turret at rest until a later look picks a new one.
    if (start_shot == pattern.end) {
        start_shot = 0;
        curr_target = nullptr;
    }
}

void enemy_s::fire(const firing_shot& shot_now) {
    if (!cannon || !bullet_point) {
        report_missing("turret \"cannons\" with its \"bullet_point\" on an opponent: it cannot fire");
        return;
    }
    Scene& s = scene();
    // Turns kinds 1 to 5 into indexes 0 to 4; the clamp keeps any other number within the arrays.
    const std::size_t kind = static_cast<std::size_t>(std::clamp(my_cannon, 1, 5) - 1);
    const Quat aim_now = cannon->transform.rotation();
    if (shot_now.flash)
        create_copy(s, bullets_flash[kind], bullet_point->transform.position(), aim_now, bullet_point.get());
    // The shooter's name goes along because a projectile ignores the car of that name.
    bullet = launch_projectile(s, projectile(), bullet_point->transform, shot_now, aim_now, curr_target.get(),
                               object().name());
    my_sound_weapon = create_sound(s, sound_weapon[kind], transform().position(), transform().rotation(), &object(),
                                   sound_value, firing_pattern::opponent(my_cannon).sound_seconds);
}

const Template& enemy_s::projectile() const {
    switch (my_cannon) {
        case 2: return bullet2;
        case 3: return bullet3;
        case 4: return bullet4;
        case 5: return bullet5;
        default: return bullet1;
    }
}

void enemy_s::shock_effect() {
    if (shock_time <= 0) return;
    --shock_time;
    effect::jitter_texture(mesh_for_b5_rend, jitter_back, jitter_span);
    // The count drops before this test, so 295 comes on the fifth step of a shock, and the
    // rotation object gets one turn by a random angle.
    if (shock_time == spin_at && my_rot_obj) my_rot_obj->transform.rotate(Vec3(0, Random::value() * 360, 0));
    if (shock_time == 0 && mesh_for_b5_rend) mesh_for_b5_rend->enabled = false;
}

void enemy_s::destruction_check() {
    if (hp <= 0) destroy_car();
}

// Position and rotation are saved first, since put_back moves the car. The wreck is made before
// the big explosion, which is attached to it if it exists. The car object itself is kept, at
// height -1000, so its counters and the handles others hold to it survive.
void enemy_s::destroy_car() {
    Scene& s = scene();
    const Vec3 at = transform().position();
    const Quat turn = transform().rotation();
    my_sound_car_exp = create_sound(s, sound_car_exp, at, turn, nullptr, sound_value, car_exp_seconds);
    car_end_s = car_wreck::leave<enemy_car_end_s>(s, end, at, turn, car_mesh_number);
    create_copy(s, big_exp, at, turn, car_end_s ? &car_end_s->object() : nullptr);
    put_back(transform(), my_rigidbody, Vec3(at.x, wreck_depth, at.z));
    // Must be above 0 again, or the next check would destroy the car a second time.
    hp = 1;
    ++deaths;
}

}  // namespace sl
