// How an opponent drives: the catch-up rule, speed bands, flight and
// landing, heading and move, the wheels, the stuck reset and the coast after
// the finish.
#include <algorithm>
#include <cmath>

#include "foundation/scene_helpers.hpp"
#include "opponents/enemy_s.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/rigid_body.hpp"
#include "race/player_car_s.hpp"

namespace sl {
namespace {
constexpr float rad2deg = 57.29577951308232f;
constexpr float behind_acceleration = 1.3f;
constexpr float low_speed = 0.2f;          // below it the full acceleration applies
constexpr float high_speed_share = 0.35f;  // of the acceleration above it
constexpr float over_limit_loss = 0.01f;
constexpr float finished_loss = 0.005f;
constexpr int long_flight = 20;  // airborne steps after which a landing costs speed
constexpr float landing_cut = 0.7f;
constexpr float grave_step = 0.07f;
constexpr float grave_limit = 4;
constexpr float heading_ease = 0.05f;
constexpr int measure_steps = 5;
constexpr float stuck_below = 0.3f;  // displacement over the measure
constexpr int reset_after = 200;
constexpr float floor_height = -500;
constexpr float max_wheel_angle = 40;
constexpr float wheel_spin = 10;

// Whole points a progress value rounds up to: the start fraction makes it
// one more unless it is exactly zero.
int ceiling_of(const race_entrant& car) { return car.points_passed + (car.start_fraction > 0 ? 1 : 0); }
}  // namespace

void enemy_s::catch_up() {
    if (!player_car_s) return;
    const int mine = ceiling_of(*this) - 1;
    if (mine >= ceiling_of(*player_car_s)) {
        acceleration = base_acceleration;
        max_speed = max_car_speed * (1 - speed_correction);
    } else {
        acceleration = base_acceleration * behind_acceleration;
        max_speed = max_car_speed * (1 + speed_correction);
    }
}

bool enemy_s::ahead_of_player() const { return player_car_s && progress() > player_car_s->progress(); }

void enemy_s::coast_after_finish() {
    if (speed > 0) {
        speed -= finished_loss;
        if (speed < 0) speed = 0;
    }
    ground = 0;
    if (!my_rigidbody) return;
    my_rigidbody->set_velocity(my_rigidbody->velocity() + Vec3(0, -1, 0));
    my_rigidbody->release_all();
    move_along_rotation_object();
}

void enemy_s::move_along_rotation_object() {
    const Transform& car = transform();
    const Vec3 heading = my_rot_obj ? my_rot_obj->transform.forward() : car.forward();
    my_rigidbody->move_position(car.position() + heading * speed);
}

void enemy_s::wheels_and_steering() {
    // Rolling wheels and turned pivots are for the eye only (the steering
    // angle feeds nothing else): a headless run leaves them.
    if (scene().engine().headless) return;
    for (std::size_t k = 0; k < wheels.size(); ++k) {
        if (!wheels[k]) continue;
        const bool about_z = car_mesh_number == 2 && k >= 2;
        wheels[k]->transform.rotate(about_z ? Vec3(0, 0, wheel_spin) : Vec3(wheel_spin, 0, 0));
    }
    q = std::clamp(q, -max_wheel_angle, max_wheel_angle);
    if (wheel1) {
        Transform& pivot = wheel1->transform;
        pivot.set_local_rotation(Quat(1, 0, 0, 0));
        const bool about_z = car_mesh_number == 0 || car_mesh_number == 5;
        pivot.rotate(about_z ? Vec3(0, 0, -q) : Vec3(0, -q, 0));
        if (wheel2) wheel2->transform.set_rotation(pivot.rotation());
    }
    const Vec3 p = transform().position(), t = target();
    float bearing = std::atan2(t.x - p.x, t.z - p.z) * rad2deg;
    if (bearing < 0) bearing += 360;
    if (bearing > 360) bearing -= 360;
    const float yaw = rot::yaw_of(transform().rotation());
    q = 0.9f * q + 0.2f * (yaw - bearing);
}

void enemy_s::measure_displacement() {
    const Vec3 p = transform().position();
    if (pos_rel == 0) pre_pos = p;
    ++pos_rel;
    if (pos_rel == measure_steps) {
        const Vec3 d = glm::abs(p - pre_pos);
        abs_speed = d.x + d.y + d.z;
        pos_rel = 0;
    }
}

void enemy_s::gain_speed() {
    if (speed < max_speed) speed += speed < low_speed ? acceleration : acceleration * high_speed_share;
    if (speed > max_speed) speed -= over_limit_loss;
}

void enemy_s::ground_and_air() {
    if (ground == 1) {
        if (time_in_air > long_flight) speed *= landing_cut;
        time_in_air = 0;
        grave = 0;
    } else {
        if (grave < grave_limit) grave += grave_step;
        if (my_rigidbody) my_rigidbody->set_velocity(my_rigidbody->velocity() + Vec3(0, -grave, 0));
        ++time_in_air;
    }
    ground = 0;
}

void enemy_s::head_and_move() {
    Transform& car = transform();
    const Vec3 p = car.position(), t = target();
    const Vec3 look(t.x - p.x, 0, t.z - p.z);
    // Standing on the target itself there is no way to look.
    if (glm::length(look) > 1e-4f) car.set_rotation(rot::lerp(car.rotation(), rot::look_rotation(look), heading_ease));
    if (my_rigidbody) move_along_rotation_object();
}

void enemy_s::stuck_check() {
    if (!(abs_speed < stuck_below || transform().position().y < 0)) {
        reset_position = 0;
        return;
    }
    if (++reset_position < reset_after) return;
    speed = 0;
    reset_position = 0;
    Vec3 back = save_point;
    if (back == Vec3(0)) {
        if (Object* finish = scene().find("finish"))
            back = finish->transform.position() + Vec3(0, 5, 0);
        else
            report_missing("object \"finish\": an opponent that passed no point yet stays where it is");
    }
    if (back != Vec3(0)) put_back(transform(), my_rigidbody, back);
}

void enemy_s::follow_rotation_object() {
    if (my_rot_obj) ease_rotation_object(my_rot_obj->transform, transform(), skid_balance);
}

void enemy_s::hold_above_floor() {
    Transform& car = transform();
    Vec3 p = car.position();
    if (p.y >= floor_height) return;
    p.y = floor_height;
    // Held at rest there, so nothing builds up while it waits.
    put_back(car, my_rigidbody ? my_rigidbody : object().get<RigidBody>(), p);
}

}  // namespace sl
