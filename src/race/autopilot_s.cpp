#include "race/autopilot_s.hpp"

#include <algorithm>
#include <cmath>

#include "hud/gui_s.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/ray_hit.hpp"
#include "race/held_flags.hpp"
#include "race/player_car_s.hpp"
#include "race/scene_links.hpp"

namespace sl {
namespace {
constexpr int start_signal = 400;  // the HUD's step of the start
constexpr float rad2deg = 57.29577951308232f;
constexpr int corners_seen = 14;
constexpr float sight = 220;  // units of track the bot plans its speed over

Vec2 flat(Vec3 v) { return Vec2(v.x, v.z); }

// Signed angle in degrees from `from` to `to` in the ground plane; positive
// when `to` lies to the right.
float signed_angle(Vec2 from, Vec2 to) {
    const float cross = from.y * to.x - from.x * to.y;
    const float dot = from.x * to.x + from.y * to.y;
    return std::atan2(cross, dot) * rad2deg;
}

// Radius of the circle through three points of the ground plane (huge on a straight).
float corner_radius(Vec2 a, Vec2 b, Vec2 c) {
    const float ab = glm::length(b - a), bc = glm::length(c - b), ca = glm::length(a - c);
    const float twice_area = std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    if (twice_area < 1e-4f) return 1e6f;
    return ab * bc * ca / (2 * twice_area);
}
}  // namespace

void autopilot_s::start() {
    car_ = find_script<player_car_s>(scene(), "player_car");
    gui_ = find_script<gui_s>(scene(), "gui");
}

void autopilot_s::on_destroy() { held_flags::clear(input_source::autopilot); }

void autopilot_s::hold(bool accelerate, bool reverse, bool left, bool right) {
    held_flags::set(input_source::autopilot, control::accelerate, accelerate);
    held_flags::set(input_source::autopilot, control::reverse, reverse);
    held_flags::set(input_source::autopilot, control::left, left);
    held_flags::set(input_source::autopilot, control::right, right);
}

void autopilot_s::fixed_update() {
    if (!car_) return;
    if (car_->start_race == 0)
        before_start();
    else if (car_->finish == 1 || car_->points_count < 2)
        hold(false, false, false, false);
    else
        racing();
}

void autopilot_s::before_start() {
    // Revved to about 0.75 at the signal: below every car's limit, above 70 % of it.
    const int rel = gui_ ? gui_->countdown_rel : 0;
    hold(rel >= start_signal - rev_before_start, false, false, false);
}

Vec3 autopilot_s::point(int k) const {
    const int n = car_->points_count;
    return car_->array_points[static_cast<std::size_t>(((k % n) + n) % n)];
}

float autopilot_s::segment_start_distance() const {
    const Vec2 a = flat(point(car_->current_point - 1)), b = flat(point(car_->current_point));
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 < 1e-6f) return 0;
    const float t = std::clamp(glm::dot(flat(car_->transform().position()) - a, ab) / len2, 0.0f, 1.0f);
    return t * std::sqrt(len2);
}

Vec3 autopilot_s::point_ahead(float distance) const {
    int k = car_->current_point;
    Vec3 from = point(k - 1);
    distance += segment_start_distance();
    for (int guard = 0; guard < car_->points_count; ++guard) {
        const Vec3 to = point(k);
        const float len = glm::length(flat(to - from));
        if (distance <= len && len > 0) return from + (to - from) * (distance / len);
        distance -= len;
        from = to;
        ++k;
    }
    return from;
}

float autopilot_s::allowed_speed() const {
    const Vec2 here = flat(car_->transform().position());
    float travelled = glm::length(flat(point(car_->current_point)) - here);
    float limit = 10;
    for (int j = 0; j < corners_seen && travelled < sight; ++j) {
        const int k = car_->current_point + j;
        const float radius = corner_radius(flat(point(k - 1)), flat(point(k)), flat(point(k + 1)));
        const float corner = corner_grip * radius;
        limit = std::min(limit, std::sqrt(corner * corner + 2 * braking * travelled));
        travelled += glm::length(flat(point(k + 1) - point(k)));
    }
    return limit;
}

void autopilot_s::steer_toward(Vec3 target, bool reversing) {
    // Pure pursuit along the direction the car actually moves (it slides
    // behind the heading): the turn that reaches the target point.
    const Transform& t = car_->transform();
    const Vec3 moving = car_->my_rot_obj ? car_->my_rot_obj->transform.forward() : t.forward();
    const Vec2 to_target = flat(target - t.position());
    const float distance = std::max(glm::length(to_target), 1.0f);
    const float error = signed_angle(flat(moving), to_target) / rad2deg;
    const float speed = std::max(std::abs(car_->speed), 0.1f);
    const float yaw_per_step = 2 * std::sin(error) / distance * speed * rad2deg;
    // The car yaws by -q / 30 a step, less below a speed of 0.1; driving
    // backwards it turns the other way.
    float wanted = std::clamp(-30 * yaw_per_step / std::min(1.0f, 3 * speed), -40.0f, 40.0f);
    if (reversing) wanted = -wanted;
    left_ = car_->q < wanted - 0.5f;
    right_ = car_->q > wanted + 0.5f;
}

bool autopilot_s::stuck() {
    trail_.push_back(car_->transform().position());
    if (static_cast<int>(trail_.size()) <= stuck_window) return false;
    trail_.erase(trail_.begin());
    return glm::distance(flat(trail_.front()), flat(trail_.back())) < stuck_distance;
}

Vec3 autopilot_s::right_of_line(float distance) const {
    const Vec3 a = point_ahead(distance), b = point_ahead(distance + 2);
    const Vec2 d = flat(b - a);
    const float len = glm::length(d);
    if (len < 1e-4f) return Vec3(0);
    return Vec3(d.y / len, 0, -d.x / len);
}

float autopilot_s::across_line(Vec3 p) const {
    return glm::dot(p - point_ahead(0), right_of_line(0));
}

void autopilot_s::look_for_obstacles() {
    // Barrels stand on the road: aim past them on the side with more room.
    const Transform& t = car_->transform();
    const float reach = 10 + 40 * std::max(car_->speed, 0.0f);
    float lowest = 1e9f, highest = -1e9f;
    for (int k = -2; k <= 2; ++k) {
        const Vec3 from = t.position() + t.right() * (2.2f * static_cast<float>(k)) + Vec3(0, 0.3f, 0);
        const RayHit hit = car_->my_ray(from, t.forward(), reach);
        if (!hit || !hit.object || hit.object->name() != "barrel") continue;
        const float across = across_line(hit.point);
        lowest = std::min(lowest, across);
        highest = std::max(highest, across);
    }
    if (lowest > highest) return;
    const float room_right = lane_half_width - highest, room_left = lowest + lane_half_width;
    offset_ = room_right > room_left ? std::min(highest + dodge_offset, lane_half_width)
                                     : std::max(lowest - dodge_offset, -lane_half_width);
    dodging_ = dodge_steps;
}

void autopilot_s::racing() {
    // It fires at whatever the car has in its sights.
    held_flags::set(input_source::autopilot, control::attack, static_cast<bool>(car_->closed_enemy));
    const float speed = car_->speed;
    const float ahead = look_ahead + look_ahead_speed * std::max(speed, 0.0f);
    if (dodging_ > 0 && --dodging_ == 0) offset_ = 0;
    if (++scan_ % 8 == 0) look_for_obstacles();
    const Vec3 target = point_ahead(ahead) + right_of_line(ahead) * offset_;
    if (backing_ > 0) {
        --backing_;
        trail_.clear();
        steer_toward(target, true);
        hold(false, true, left_, right_);
        return;
    }
    steer_toward(target, false);
    const float limit = allowed_speed();
    const bool brake = speed > limit + 0.03f;
    const bool accelerate = speed <= limit;
    hold(accelerate, brake, left_, right_);

    // Pushing against something without getting anywhere: back out, then
    // try the line a little to one side, the other side the next time.
    if (stuck()) {
        backing_ = back_out_steps;
        const float here = across_line(car_->transform().position());
        offset_ = std::clamp(here + (attempts_++ % 2 == 0 ? 1.0f : -1.0f) * dodge_offset, -lane_half_width,
                             lane_half_width);
        dodging_ = dodge_steps + back_out_steps;
    }
}

}  // namespace sl
