// Track progress of the player's car: control points in order, laps, and the
// reset of a car that is stuck, overturned, wrecked or fallen off.
#include <algorithm>

#include "foundation/scene_helpers.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "race/car_course.hpp"
#include "race/controller_s.hpp"
#include "race/player_car_s.hpp"
#include "race/race_standings.hpp"

namespace sl {
namespace {
constexpr int refill_limit = 5;
constexpr int blink_after = 50;   // stuck steps before the car blinks
constexpr int reset_after = 200;  // stuck steps before it is put back

bool hit_road(const RayHit& hit) { return hit && hit.object && hit.object->name() == "road"; }
}  // namespace

// Point 0, the finish line, is passed through coll_with_finish, while the other points count only
// when the collider of the point due next is among the touched triggers.
void player_car_s::control_point_check() {
    if (current_point != 0) {
        if (holds_trigger(all_trigger, control_collider[static_cast<std::size_t>(current_point)])) close_to_point = 1;
    } else if (coll_with_finish == 1) {
        close_to_point = 1;
        lap_event();
    }
    // Forgotten whether or not they matched, so touching a later point early is not remembered
    // once its turn comes.
    forget_triggers(all_trigger, trigger_count);
    coll_with_finish = 0;
    if (close_to_point == 1) {
        close_to_point = 0;
        pass_point();
        // Stored before current_point moves on, so a reset returns the car to the point just
        // passed.
        save_point = array_points[static_cast<std::size_t>(current_point)];
        save_point_rot = rot_points[static_cast<std::size_t>(current_point)];
        current_point = current_point + 1 == points_count ? 0 : current_point + 1;
    }
}

void player_car_s::lap_event() {
    remove_barrels();
    send_to(scene(), "gui", "add_lap");
    if (gui_s) {
        const int lap = gui_s->curr_lap;
        // Past max_lap the leader still gets the bonus, only without the banner. Lap 0 gives
        // neither.
        if (gui_s->place_cars[0].get() == this && lap != 0) {
            if (lap <= gui_s->max_lap) banner("LEADER BONUS!", "领先奖励!");
            bonus += bonus_value;
        }
        const int need_laps = my_controller_s ? my_controller_s->need_laps : 1;
        if (need_laps != 1 && lap == gui_s->max_lap) banner("LAST LAP!", "最后一圈!");
    }
    // The refill sets the count instead of adding to it: at level 3, one shot left becomes 3,
    // while a count of 6 is left alone.
    if (shot <= refill_limit) shot = std::min(lvl_weapon, refill_limit);
    if (nitro_count <= refill_limit) nitro_count = std::min(lvl_nitro, refill_limit);
    for (const ObjRef& ramp : all_tramplines)
        if (ramp) ramp->send("set_allow_jump");
}

void player_car_s::stuck_check() {
    const Transform& car = transform();
    const Vec3 p = car.position();
    ray_left = my_ray(p, car.right(), 3);
    ray_right = my_ray(p, -car.right(), 3);
    // Only a road the probe reaches can count it as upside down: the probe
    // is cast where some road lies over the lowest point of its reach.
    const Vec3 up_end = p + car.up() * 1.5f;
    if (!road_) road_.emplace(scene());
    const Vec3 low = glm::min(p, up_end), high = glm::max(p, up_end);
    constexpr float rounding = 0.01f;
    ray_up = road_->highest(low.x - rounding, low.z - rounding, high.x + rounding, high.z + rounding) + rounding >= low.y
                 ? my_ray(p, car.up(), 1.5f)
                 : RayHit{};
    // Starts 4.5 behind the car and 2 above it, so the 10 units reach 5.5 ahead of its position.
    ray_back = my_ray(p - car.forward() * 4.5f + car.up() * 2.0f, car.forward(), 10);
    // The counter grows per probe that meets road, not per call: with two such probes it passes 50
    // on the 26th call, with one on the 51st.
    for (const RayHit* probe : {&ray_back, &ray_left, &ray_right, &ray_up})
        if (hit_road(*probe)) ++car_reset_time;
    if (p.y < 0) ++car_reset_time;
    if (car_reset_time <= blink_after) return;

    ++visible_rel;
    // One blink takes 20 calls: hidden at the 10th, shown again at the 20th.
    if (visible_rel == 10) show_renderers(false);
    if (visible_rel == 20) {
        show_renderers(true);
        visible_rel = 0;
    }
    if (car_reset_time <= reset_after) return;
    reset_car();
}

void player_car_s::reset_car() {
    Transform& car = transform();
    // A zero save_point means no point has been passed yet, so the car goes to the first point.
    const bool none_passed = save_point == Vec3(0);
    car.set_rotation(none_passed ? rot_points[0] : save_point_rot);
    put_back(car, my_rigidbody, none_passed ? array_points[0] : save_point);
    // The reset can fall in the hidden half of a blink.
    show_renderers(true);
    // Follows show_renderers so that this mesh ends up off even if that call turned it on.
    if (mesh_for_b5_rend) mesh_for_b5_rend->enabled = false;
    car_reset_time = 0;
    destroy_time = 0;
    hp = 1;
    speed = 0;
}

}  // namespace sl
