// The driving model of the player's car: revving and the start, speed,
// steering and sliding, flight and landing, wheels, lamps, smoke and skid marks.
#include <algorithm>

#include "foundation/scene_helpers.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/trail.hpp"
#include "race/car_course.hpp"
#include "race/held_flags.hpp"
#include "race/player_car_s.hpp"

namespace sl {
namespace {
// Moves the car by a speed counted in distance per step and a steering angle q, both kept between
// steps. Before the start, revving charges first_speed, which start_race_now may hand over as the
// opening speed. While racing, wheel_animation limits q and shows it on the wheels and body, then
// driving turns the held controls into speed, yaw and one move request. The wheel rays cast in
// driving tell skid_marks whether to lay trails, so skid_marks has to run after it, and
// wall_slow_down caps the speed left for the next step.
constexpr float top_total_speed = 1.2f;  // speed plus sprint bonus never exceed this
constexpr float max_turn_rate = 0.5f;
constexpr float max_steer = 40;
// Charging to 0.5 takes 50 held steps, and losing it again takes 100.
constexpr float revving_gain = 0.01f;
constexpr float revving_loss = 0.005f;

void emit(ParticleEmitter* e, bool on) {
    if (e) e->emitting = on;
}

bool hit_named(const RayHit& hit, std::string_view name) { return hit && hit.object && hit.object->name() == name; }
}  // namespace

void player_car_s::lamp_glow() {
    const Color glow{1, 1, 1, light_alpha};
    if (light1) light1->material.set_color("_TintColor", glow);
    if (light2) light2->material.set_color("_TintColor", glow);
}

void player_car_s::start_revving(const held_controls& held) {
    lamp_glow();
    const bool revving = held[control::accelerate] && finish == 0;
    if (revving) {
        first_speed += revving_gain;
        quake(Vec3(0.03f, 0.001f, 3));
        for (int k : {2, 3})
            if (Object* w = wheels[static_cast<std::size_t>(k)].get()) w->transform.rotate(Vec3(first_speed * 10, 0, 0));
        if (light_alpha < 1) light_alpha += 0.05f;
    } else {
        first_speed -= revving_loss;
        if (light_alpha > 0) light_alpha -= 0.05f;
    }
    for (ParticleEmitter* e : {my_wheel_smoke1_emit, my_wheel_smoke2_emit, tire_smoke1_rend, tire_smoke2_rend})
        emit(e, revving);
    // A full charge lands on base_max_speed itself, which is what lets start_race_now recognise
    // over-revving with a plain comparison.
    first_speed = std::clamp(first_speed, 0.0f, base_max_speed);
}

void player_car_s::start_race_now() {
    start_race = 1;
    send_to(scene(), "sound_engine", "play_engine_start");
    // A good start needs the accelerator held and a charge short of the limit; at the limit the
    // start is bad and speed is left alone. With base_max_speed 0.6, a charge of 0.3 earns one
    // bonus, 0.5 earns two because it is above 0.42, and 0.6 earns none.
    if (held_flags::held(control::accelerate) && finish == 0 && first_speed != base_max_speed) {
        speed = first_speed;
        banner("GOOD START!", "良好的开端!");
        bonus += bonus_value;
        if (speed > base_max_speed * 0.7f) {
            allow_speed_ef = 1;
            bonus += bonus_value;
        }
    } else {
        banner("BAD START!", "坏的开始!");
    }
}

void player_car_s::wheel_animation() {
    wheel_speed = speed * 30;
    // The wheels roll, and their smoke stays level, for the eye only: a
    // headless run leaves them.
    if (!scene().engine().headless) {
        for (ObjRef* smoke : {&my_wheel_smoke1, &my_wheel_smoke2})
            if (*smoke) (*smoke)->transform.set_rotation(Quat(1, 0, 0, 0));
        for (ObjRef& w : wheels)
            if (w) w->transform.rotate(Vec3(wheel_speed, 0, 0));
    }
    // Kept outside the headless check because driving takes the yaw from q.
    q = std::clamp(q, -max_steer, max_steer);
    if (wheel1) {
        // Cleared first, so that q sets the steering angle outright instead of adding to the last
        // step's.
        wheel1->transform.set_local_rotation(Quat(1, 0, 0, 0));
        wheel1->transform.rotate(Vec3(0, -q, 0));
        if (wheel2) wheel2->transform.set_rotation(wheel1->transform.rotation());
    }
    if (body) {
        Transform& t = body->transform;
        // Leans the body toward a fifth of q, at most 8 degrees. The share covered per step grows
        // with speed, so a standing car keeps its lean.
        t.set_local_rotation(rot::slerp(t.local_rotation(), rot::euler(0, 0, q / 5), speed * 0.3f));
    }
}

// Steering gets slower as speed rises: with turn_speed 0.1 and skid_balance 0.05 it gives 0.4 at
// speed 0.5 and 0.2 at speed 1. skid_balance must stay below 0.1, where the divisor reaches zero.
// Close to standstill the result grows large, so driving caps it.
float player_car_s::turn_rate() const {
    return speed > 0 ? turn_speed / (speed * (1 - 10 * skid_balance)) : turn_speed * 2;
}

// The rigid body never turns the car about its up axis: the steering and the
// shock turn its transform, and the body takes that pose.
void player_car_s::turn_car(float degrees) { transform().rotate(Vec3(0, degrees, 0)); }

void player_car_s::driving(const held_controls& held) {
    Transform& car = transform();
    lamp_glow();
    emit(tire_smoke1_rend, false);
    emit(tire_smoke2_rend, false);

    // Ground probe, flight and landing.
    ray_down = my_ray(car.position() + car.forward(), -car.up(), 1);
    if (!ray_down) {
        // A nonzero grave also marks the car as airborne for the steering below.
        if (grave < 4) grave += 0.15f;
        my_rigidbody->set_velocity(my_rigidbody->velocity() + Vec3(0, -grave * koeef_speed, 0));
        if (shake_after_air < 40) shake_after_air += 1;
    } else {
        grave = 0;
        // Only a flight of more than 30 steps counts as a landing. The counter stops at 40, so
        // with hydraulics 1 the loss of speed is at most about 0.27.
        if (shake_after_air > 30) {
            quake(Vec3(shake_after_air / 100, 0.01f, 40));
            speed += shake_after_air / -150 / hydraulics;
            if (speed < 0) speed = 0;
            create_copy(scene(), fallen_smoke, car.position(), car.rotation(), &object());
            my_sound_fall = car_sound(sound_fall, 2);
        }
        shake_after_air = 0;
        if (speed > 0.3f && held.steering()) {
            emit(tire_smoke1_rend, true);
            emit(tire_smoke2_rend, true);
        }
    }

    // Accelerator.
    input_turn = 0;
    input_accel = 0;
    if (!held[control::accelerate] || finish == 1) {
        if (light_alpha > 0) light_alpha -= 0.01f;
        down_sprint = 0;
        start_smoke = 0;
    } else {
        if (light_alpha < (car_mesh_number == 3 ? 0.7f : 1.0f)) light_alpha += 0.05f;
        // Starts at 0.1 or less and stops above 0.3, so the smoke lasts through the whole
        // pull-away.
        if (speed <= 0.1f) start_smoke = 1;
        if (speed > 0.3f && start_smoke == 1) start_smoke = 0;
        // Full acceleration up to 0.2, then a quarter of it up to max_speed.
        if (speed < 0.2f) {
            if (speed < max_speed) speed += acceleration;
        } else if (speed < max_speed) {
            speed += acceleration * 0.25f;
        }
        input_accel = 1;
        // The sprint bonus builds only after more than 50 steps without steering, braking,
        // releasing the accelerator or touching an obstacle, as each of these clears down_sprint.
        if (down_sprint > 50 && speed + add_speed < top_total_speed) add_speed += 0.00015f;
    }
    emit(my_wheel_smoke1_emit, start_smoke == 1);
    emit(my_wheel_smoke2_emit, start_smoke == 1);

    // Reverse and brake.
    float t = 0;
    if (!held[control::reverse] || finish == 1) {
        bool stopped = false;
        if (speed < 0) {
            speed += 0.005f;
            if (speed > 0) {
                speed = 0;
                t = turn_speed * 2;
                stopped = true;
            }
        }
        if (!stopped) t = turn_rate();
    } else {
        down_sprint = 0;
        if (speed > -0.2f) speed -= 0.005f;
        // The car spends several steps in this narrow band; one_sound_back keeps the sound to one
        // per pass and is rearmed outside it.
        if (speed > -0.05f && speed < 0) {
            if (one_sound_back == 0) {
                one_sound_back = 1;
                my_sound_back = car_sound(sound_back, 5);
            }
        } else {
            one_sound_back = 0;
        }
        t = turn_rate();
    }
    t = std::min(t, max_turn_rate);

    // Steering.
    if (held[control::left]) {
        // In the air q holds its value: it is not turned further, and input_turn still keeps it
        // from centring.
        if (grave == 0) q += t;
        input_turn = 1;
        down_sprint = 0;
    }
    if (held[control::right]) {
        if (grave == 0) q -= t;
        input_turn = 1;
        down_sprint = 0;
    } else if (input_turn == 0) {
        q = q - q / 10;
    }

    // Coasting, then the yaw.
    bool yaw = true;
    if (input_accel == 0 && speed > 0) {
        speed -= speed > 0.05f ? 0.0007f : 0.00005f;
        if (speed < 0) {
            speed = 0;
            yaw = false;
        }
    }
    if (yaw && speed != 0) {
        // Positive q is left, and full lock of 40 yaws about 1.33 degrees a step. Below 0.1 the
        // yaw shrinks with speed, and a negative speed flips its sign, so the car backs up the way
        // its wheels point.
        max_rot = -q / 30;
        if (speed < 0.1f) max_rot *= speed * 3;
        const float probe = car_mesh_number == 4 ? 1.3f : 0.8f;
        if (wheels[0]) wheel1_ray = my_ray(wheels[0]->transform.position(), -car.up(), probe);
        if (wheels[1]) wheel2_ray = my_ray(wheels[1]->transform.position(), -car.up(), probe);
        // One wheel over ground is enough to turn, while skid_marks asks for both on the road.
        if (wheel1_ray || wheel2_ray) turn_car(max_rot);
    }

    // Back on the road after a reset.
    if (hit_named(ray_down, "road") && car_reset_time > 0) {
        car_reset_time = 0;
        show_renderers(true);
    }

    // Move along the direction of motion.
    speed = std::min(speed + add_speed, top_total_speed);
    const Vec3 heading = my_rot_obj ? my_rot_obj->transform.forward() : car.forward();
    my_rigidbody->move_position(car.position() + heading * speed + car.right() * side_speed);
    side_speed = side_speed - side_speed / 10;

    // Slide: the direction of motion eases toward the heading.
    if (my_rot_obj) ease_rotation_object(my_rot_obj->transform, car, speed > 0 ? skid_balance / speed : 0.5f);

    speed -= add_speed;
    // Excess speed bleeds off instead of being cut: 1.0 over a max_speed of 0.7 becomes 0.99.
    if (speed > max_speed) speed -= (speed - max_speed) / 30;
    // From 1 to 49 the bonus fades by a twentieth a step, at 50 it holds, and beyond that the
    // accelerator can build it.
    if (down_sprint <= 99) {
        ++down_sprint;
        if (down_sprint <= 49) add_speed -= add_speed / 20;
    }
    emit(drive_smoke_rend, speed > 0.3f);
    barrels_step();
    if (start_sound_collision < 100) ++start_sound_collision;
}

void player_car_s::skid_marks(const held_controls& held) {
    const bool front_on_road = hit_named(wheel1_ray, "road") && hit_named(wheel2_ray, "road");
    if (speed > 0.3f && held.steering()) {
        if (front_on_road && skid_create == 0) {
            skid_create = 1;
            Scene& s = scene();
            auto lay = [&](ObjRef& anchor) -> ObjRef {
                if (!anchor) return {};
                return create_copy(s, skid_trail, anchor->transform.position(), Quat(1, 0, 0, 0), anchor.get());
            };
            my_skid_trail = lay(my_skidmarks_point1);
            my_skid_trail2 = lay(my_skidmarks_point2);
        }
    } else if (skid_create == 1) {
        detach_skid_trails();
    }
    allow_skid = front_on_road ? 1 : 0;
    // Covers a car that is still steering at speed but has left the road; the branch above handles
    // the end of the slide itself.
    if (allow_skid == 0 && skid_create == 1) detach_skid_trails();
}

void player_car_s::detach_skid_trails() {
    skid_create = 0;
    for (ObjRef* trail : {&my_skid_trail, &my_skid_trail2}) {
        if (!*trail) continue;
        // The marks drawn so far stay on the road; the emptied trail goes.
        for (Trail* t : (*trail)->get_in_children<Trail>()) t->detach();
        scene().destroy(**trail);
        *trail = {};
    }
}

void player_car_s::wall_slow_down() {
    // The probes only matter to a car faster than the wall limit, and the
    // second only when the first sees nothing.
    constexpr float wall_speed = 0.6f;
    // Cleared first, so a slower car keeps no hit from an earlier step.
    corner_ray1 = corner_ray2 = RayHit{};
    if (!(speed > wall_speed)) return;
    const Transform& car = transform();
    const Vec3 up = car.up() * 2.0f;
    const Vec3 side = car.right() * 1.5f;
    corner_ray1 = my_ray(car.position() - side + up, car.forward(), 7);
    if (!corner_ray1) corner_ray2 = my_ray(car.position() + side + up, car.forward(), 7);
    // This can only lower speed, since slower cars have returned already. The sprint bonus is
    // untouched, so with add_speed 0.1 the next move can still cover about 0.7.
    if (corner_ray1 || corner_ray2) speed = wall_speed;
}

}  // namespace sl
