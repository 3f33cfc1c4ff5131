// An opponent's way round the track: its lane of control-point parts, the
// targets it passes, lane switches, and what it touches.
#include <cmath>

#include "opponents/enemy_s.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "race/control_point_part_s.hpp"

namespace sl {
namespace {
constexpr float lane_switch_chance = 0.65f;  // a switch when the second draw is above it
constexpr float scrape_above = 0.3f;         // speed that a scrape slows
constexpr float scrape_loss = 0.01f;
constexpr float damage_above = 0.1f;
constexpr int damage_wait = 4;  // racing steps between two contact damages
constexpr int ramp_gap = 101;   // racing steps between two ramp boosts
constexpr float ramp_boost = 1.5f;
constexpr float barrel_damage = 0.3f;

std::string lane_tag(int lane) { return std::string("tag_control_point") + std::to_string(lane); }
}  // namespace

// A number outside 1 to 4 falls through to lane 5 without complaint, so the caller has to check
// the range, as switch_lane does.
enemy_s::point_array& enemy_s::lane_points(int lane) {
    switch (lane) {
        case 1: return array_points1;
        case 2: return array_points2;
        case 3: return array_points3;
        case 4: return array_points4;
        default: return array_points5;
    }
}

std::vector<ObjRef>& enemy_s::lane_objects(int lane) {
    switch (lane) {
        case 1: return all_points1;
        case 2: return all_points2;
        case 3: return all_points3;
        case 4: return all_points4;
        default: return all_points5;
    }
}

// The number of parts in the car's own lane sets points_count, and read_lane passes that count on
// for the other lanes too. It therefore has to be counted and capped at max_points before the
// first read_lane.
void enemy_s::track_init() {
    const std::string own = lane_tag(car_number);
    const std::vector<Object*> parts = scene().find_all_with_tag(own);
    points_count = static_cast<int>(parts.size());
    if (points_count == 0) Log::error("enemy_s: \"" + object().name() + "\" finds no parts tagged \"" + own + "\"");
    if (points_count > max_points) {
        Log::error("enemy_s: " + std::to_string(points_count) + " parts tagged \"" + own + "\"; only the first " +
                   std::to_string(max_points) + " count");
        points_count = max_points;
    }
    // array_points is the working route: switch_lane overwrites entries in it, while the per-lane
    // arrays are only copied from there.
    read_lane(own, array_points, all_points, true);
    for (int lane = 1; lane <= lanes; ++lane) read_lane(lane_tag(lane), lane_points(lane), lane_objects(lane), false);
}

void enemy_s::read_lane(const std::string& tag, point_array& points, std::vector<ObjRef>& objects, bool own_lane) {
    const std::vector<Object*> parts = scene().find_all_with_tag(tag);
    objects.assign(parts.begin(), parts.end());
    const auto by_index = scripts_by_index<control_point_part_s>(parts, points_count);
    for (std::size_t i = 0; i < by_index.size(); ++i) {
        // An index with no part keeps the zero vector.
        if (!by_index[i]) continue;
        points[i] = by_index[i]->object().transform.position();
        // Only the own lane fills the colliders. After a lane switch the car steers for another
        // lane's position, but the point still counts as passed by the own lane's collider at that
        // index.
        if (own_lane) control_collider[i] = by_index[i]->my_base ? by_index[i]->my_base->get<Collider>() : nullptr;
    }
}

// Uses up the contacts that on_trigger_stay gathered since the last call. Point 0 is judged by the
// finish flag, the other points by whether their collider is among the held triggers.
void enemy_s::reach_target() {
    close_to_point = 0;
    if (current_point != 0) {
        if (holds_trigger(all_trigger, control_collider[static_cast<std::size_t>(current_point)])) close_to_point = 1;
    } else if (coll_with_finish == 1) {
        close_to_point = 1;
    }
    // Cleared even when the target was not reached, so an old contact cannot count for a later
    // target.
    coll_with_finish = 0;
    forget_triggers(all_trigger, trigger_count);
    if (close_to_point == 0) return;

    pass_point();
    // Taken before current_point moves on; stuck_check puts the car back here.
    save_point = target();
    // With 30 points, 28 leads to 29 and 29 wraps to 0, the point judged by the finish.
    current_point = current_point + 1 >= points_count ? 0 : current_point + 1;
    switch_lane();
}

// Runs after current_point has advanced, so it changes the coming target and not the one just
// passed. Both values are drawn before the test, so a call uses two random numbers whether or not
// it switches.
void enemy_s::switch_lane() {
    const float r1 = Random::value();
    const float r2 = Random::value();
    if (r2 <= lane_switch_chance) return;
    // With five lanes a draw of 0.5 gives ceil(2.5) = 3. A draw of exactly 0 gives lane 0, which
    // the next line turns down, so the target stays as it was.
    const int lane = static_cast<int>(std::ceil(r1 * lanes));
    if (lane < 1 || lane > lanes) return;
    const auto i = static_cast<std::size_t>(current_point);
    array_points[i] = lane_points(lane)[i];
}

void enemy_s::on_collision_stay(const Collision& c) {
    if (!c.object) return;
    const std::string& name = c.object->name();
    if (name == "road") {
        ground = 1;
        return;
    }
    if (name != "tramplin") {
        // Scraping stops taking speed once it is down to 0.3, so contact alone does not halt the
        // car. Between 0.1 and 0.3 it still costs hit points.
        if (speed > scrape_above) speed -= scrape_loss;
        if (speed > damage_above && damage_rel >= damage_wait) {
            damage_rel = 0;
            hp -= hp_down_coll;
        }
    } else if (one_tramplin >= ramp_gap) {
        one_tramplin = 0;
        speed *= ramp_boost;
    }
    // A barrel has already been through the scrape branch above, so the speed sent with "up" is
    // the reduced one. A car level with or behind the player, or with no player car at all,
    // removes the barrel and loses no barrel_damage.
    if (name == "barrel") {
        if (ahead_of_player()) {
            c.object->send("up", speed);
            hp -= barrel_damage;
        } else {
            scene().destroy(*c.object);
        }
    }
}

void enemy_s::on_trigger_stay(Collider& c) {
    if (c.object().name() == "finish") coll_with_finish = 1;
    remember_trigger(all_trigger, trigger_count, c);
}

}  // namespace sl
