/*
 * Runs the race in fixed steps: it records finishers, shakes the camera and eases it back, shows
 * the finish screen and advances the clock. start() gathers the opponents, player, control points
 * and camera that the steps then use. The player's place comes from finish_cars, which
 * record_finishers() fills in order of arrival. Shakes come in as messages, and take_shake() hands
 * them to the steps through quake_bias, quake_down_speed and cam_to_start_speed.
 */
#include "race/controller_s.hpp"

#include <algorithm>
#include <cmath>

#include "foundation/scene_helpers.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "race/player_car_s.hpp"

namespace sl {
namespace {
constexpr int quake_gap = 6;         // steps between two ordinary shakes
constexpr int force_quake_gap = 51;  // steps between two forced shakes
constexpr int force_hold = 50;       // steps a forced shake refuses ordinary ones
constexpr float mil_per_step = 0.8f;
}  // namespace

const MessageTable& controller_s::messages() const {
    static const MessageTable table{
        {"cam_quake", &controller_s::cam_quake},
        {"cam_quake_force", &controller_s::cam_quake_force},
    };
    return table;
}

void controller_s::start() {
    Scene& s = scene();
    total_enemy = gather_opponents(s, enemy_s, all_enemy);
    player_car_s = find_script<sl::player_car_s>(s, "player_car");
    total_points = static_cast<int>(s.find_all_with_tag("tag_control_point").size());
    for (int k = 0; k <= total_enemy; ++k) {
        finish[static_cast<std::size_t>(k)].clear();
        finish_cars[static_cast<std::size_t>(k)] = nullptr;
    }
    real_camera = s.find("real_camera");
    if (real_camera)
        start_z = real_camera->transform.local_position().z;
    else
        report_missing("object \"real_camera\"");
    send_to(s, "gui", "set_max_lap", need_laps);
}

// Finishers are recorded first, so the player's finish is handled in the same step and the clock
// no longer counts it. quake_rel stops at 100, which is enough to pass both gaps.
void controller_s::fixed_update() {
    record_finishers();
    shake_camera();
    return_camera();
    handle_player_finish();
    run_clock();
    if (quake_rel < 100) ++quake_rel;
    if (was_force > 0) --was_force;
}

bool controller_s::completed(const race_entrant& car) const {
    return car.points_passed >= finish_threshold() && car.was_finish == 0;
}

void controller_s::record(std::size_t entry, race_entrant& car) {
    car.was_finish = 1;
    finish[entry] = car.driver_name;
    finish_cars[entry] = &car;
}

// Cars completing in the same step are ranked player first, then opponents by index. If only the
// first place is taken and opponents 0 and 1 arrive together, they get second and third; the inner
// search is needed because slot k may have just been filled.
void controller_s::record_finishers() {
    // Nothing to record while no car has just completed the race.
    bool any = player_car_s && completed(*player_car_s);
    for (int e = 0; e < total_enemy && !any; ++e) {
        const race_entrant* car = enemy_s[static_cast<std::size_t>(e)].get();
        any = car && completed(*car);
    }
    if (!any) return;
    for (int k = 0; k <= total_enemy; ++k) {
        if (finish_cars[static_cast<std::size_t>(k)]) continue;
        if (player_car_s && completed(*player_car_s)) record(static_cast<std::size_t>(k), *player_car_s);
        for (int e = 0; e < total_enemy; ++e) {
            race_entrant* car = enemy_s[static_cast<std::size_t>(e)].get();
            if (!car || !completed(*car)) continue;
            for (int free = k; free <= total_enemy; ++free) {
                if (finish_cars[static_cast<std::size_t>(free)]) continue;
                record(static_cast<std::size_t>(free), *car);
                break;
            }
        }
    }
}

void controller_s::shake_camera() {
    if (!real_camera || quake_bias <= 0) return;
    Transform& t = real_camera->transform;
    Vec3 p = t.local_position();
    // With a bias of 0.5, a random 0 gives v - 0.5 and a random 1 gives v + 0.5.
    auto jitter = [this](float v) { return v - quake_bias + 2 * quake_bias * Random::value(); };
    p.x = jitter(p.x);
    p.z = jitter(p.z);
    p.y = jitter(p.y);
    t.set_local_position(p);
    quake_bias = std::max(quake_bias - quake_down_speed, 0.0f);
}

void controller_s::return_camera() {
    if (!real_camera) return;
    Transform& t = real_camera->transform;
    Vec3 p = t.local_position();
    // Takes off a fixed share of the offset: at a speed of 4, an x of 2 becomes 1.5. x and y rest
    // at 0, z at start_z.
    p.x -= p.x / cam_to_start_speed;
    p.y -= p.y / cam_to_start_speed;
    p.z -= (p.z - start_z) / cam_to_start_speed;
    t.set_local_position(p);
}

void controller_s::handle_player_finish() {
    // one_finish keeps later steps from opening another finish screen while was_finish is still 1.
    if (!player_car_s || player_car_s->was_finish != 1 || one_finish != 0) return;
    one_finish = 1;
    Scene& s = scene();
    my_finish_gui = create_copy(s, finish_gui, Vec3(0), Quat(1, 0, 0, 0));
    player_car_s->object().send("finish_now");
    if (Object* gui = s.find("gui")) gui->set_active(false);
    for (std::size_t p = 0; p < finish.size(); ++p) {
        if (finish_cars[p].get() != player_car_s.get()) continue;
        my_time = Vec3(std::floor(my_time.x), std::floor(my_time.y), std::floor(my_time.z));
        if (!my_finish_gui) continue;
        my_finish_gui->send("set_place", static_cast<int>(p) + 1);
        my_finish_gui->send("set_time", my_time);
        my_finish_gui->send("set_prize", prizes[p]);
        my_finish_gui->send("set_bonus", player_car_s->bonus);
    }
}

void controller_s::run_clock() {
    if (!player_car_s || player_car_s->start_race != 1 || player_car_s->was_finish != 0) return;
    // At 0.8 a step, mil needs about 75 steps to reach 60 and add one to sec.
    mil += mil_per_step;
    if (mil >= 60) {
        mil = 0;
        sec += 1;
    }
    if (sec >= 60) {
        sec = 0;
        min += 1;
    }
    min = std::min(min, 99.0f);
    my_time = Vec3(min, sec, mil);
}

int controller_s::player_place() const {
    if (!player_car_s) return 0;
    for (std::size_t p = 0; p < finish_cars.size(); ++p)
        if (finish_cars[p].get() == player_car_s.get()) return static_cast<int>(p) + 1;
    return 0;
}

bool controller_s::take_shake(Vec3 request) {
    // Written as a negation so that NaN is refused too. return_camera() divides by this value, and
    // one between 0 and 1 would overshoot the rest position.
    if (!(request.z >= 1)) {
        Log::error("camera shake with return " + std::to_string(request.z) + " refused: it must be 1 or more");
        return false;
    }
    quake_rel = 0;
    quake_bias = request.x;
    quake_down_speed = request.y;
    cam_to_start_speed = request.z;
    return true;
}

void controller_s::cam_quake(Vec3 request) {
    if (quake_rel < quake_gap || was_force != 0) return;
    take_shake(request);
}

// The gap counts from the last accepted shake of either kind, so an ordinary one also delays a
// forced one. was_force is set only when the request was taken, so a refused one does not block
// ordinary shakes.
void controller_s::cam_quake_force(Vec3 request) {
    if (quake_rel < force_quake_gap) return;
    if (take_shake(request)) was_force = force_hold;
}

}  // namespace sl
