/*
 * Runs a projectile's step in a fixed order: looks, speed, age, steering, movement, ray, then the
 * outcome of a hit. Steering must precede the move, which follows the new forward axis, and the
 * ray is cast from the place just reached. hit_test records a hit in destr and my_connect, and
 * finish_hit reads both in the same step to leave the impact.
 */
#include "opponents/bullet_s.hpp"

#include "foundation/effect_tools.hpp"
#include "foundation/scene_helpers.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/physics_system.hpp"
#include "race/race_entrant.hpp"

namespace sl {
namespace {
constexpr float height_ease = 15;
}  // namespace

const MessageTable& bullet_s::messages() const {
    static const MessageTable table{
        {"get_target", &bullet_s::get_target},
        {"get_main", &bullet_s::get_main},
    };
    return table;
}

void bullet_s::get_target(Object* target) { my_target = target; }

void bullet_s::get_main(std::string shooter) {
    main = std::move(shooter);
    // A shot by the player replaces the template's homing share with 0.3 of the turn per step.
    if (main == "player_car") to_target = player_homing;
}

void bullet_s::start() {
    real_speed = speed * kind_.start_factor;
    if (speed > ray_reach)
        Log::error(std::string(kind_.script) + ": speed " + std::to_string(speed) + " per step outruns its " +
                   std::to_string(ray_reach) + "-unit hit ray; it can pass through cars");
    for (const model& m : models()) effect::require(*m.object, kind_.script, m.name);
    if (exp.empty()) Log::error(std::string(kind_.script) + " on \"" + object().name() + "\": no impact template; hits leave nothing");
}

void bullet_s::fixed_update() {
    animate();
    // With a speed of 1, a start factor of 0.5 and an ease of 60, the first step goes from 0.5 to
    // about 0.508.
    real_speed -= (real_speed - speed) / kind_.ease;
    ++step;
    if (step == max_age) scene().destroy(object());
    steer();
    transform().translate(Vec3(0, 0, real_speed));
    hit_test();
    if (destr > 0) finish_hit();
}

void bullet_s::steer() {
    if (!my_target) {
        if (!warned_no_target_)
            Log::error(std::string(kind_.script) + " on \"" + object().name() + "\": no target (\"get_target\"); flying straight");
        warned_no_target_ = true;
        return;
    }
    Transform& t = transform();
    const Vec3 target = my_target->transform.position();
    if (step < launch_steps) {
        t.set_rotation(rot::look_rotation(target - t.position()));
        return;
    }
    Vec3 p = t.position();
    // Closes a fifteenth of the height gap per step, so a projectile 3 units too high drops 0.2.
    p.y -= (p.y - (target.y + kind_.height)) / height_ease;
    t.set_position(p);
    t.set_rotation(rot::lerp(t.rotation(), rot::look_rotation(target - p), to_target));
}

void bullet_s::hit_test() {
    coll_ray = physics::raycast(transform().position(), transform().forward(), ray_reach);
    // A nonzero destr means a hit is already taken, so one projectile deals damage once.
    if (!coll_ray || destr != 0) return;
    // The ray meets a part, and the car is its parent; a part without a parent, or one of the
    // shooter's own, lets the projectile fly on.
    Object* car = coll_ray.object ? coll_ray.object->parent() : nullptr;
    if (!car || car->name() == main) return;
    destr = 1;
    if (car->name() == "player_car" || car->tag() == "tag_enemy") {
        my_connect = coll_ray.object;
        credit_hit(*car);
    }
}

void bullet_s::credit_hit(Object& car) {
    if (car.name() == "player_car") {
        send_to(scene(), "controller", "cam_quake", kind_.quake);
        car.send("hp_down", bullet_power);
    } else {
        car.send(main == "player_car" ? "hp_down_by_player" : "hp_down", bullet_power);
    }
    if (kind_.shock) car.send("bullet5_shock");
    // The hit that takes a car from intact to destroyed is its shooter's kill;
    // a car the hit never reached (inactive) has nothing to say.
    const race_entrant* victim = car.get<race_entrant>();
    if (victim && car.active() && victim->last_hit_finished)
        if (Object* shooter = scene().find(main))
            if (auto* killer = shooter->get<race_entrant>()) ++killer->kills;
}

void bullet_s::finish_hit() {
    Scene& s = scene();
    // Without a car, or with one that is gone by now, the impact stays in the world at this spot.
    Object* car = my_connect ? my_connect->parent() : nullptr;
    if (!car) {
        const Quat r = kind_.miss_keeps_rotation ? transform().rotation() : rot::identity();
        create_copy(s, exp, transform().position(), r);
        s.destroy(object());
        return;
    }
    ++destr;
    // destr goes from 1 to 2 in the step of the hit, so the impact is made then; a later call
    // would find 3 and stop.
    if (destr != 2) return;
    s.destroy(object());
    if (Object* impact = create_copy(s, exp, transform().position(), rot::identity(), car)) on_car_impact(*impact);
}

}  // namespace sl
