#include "race/autopilot_s.hpp"

#include <algorithm>
#include <cmath>

#include "foundation/scene_helpers.hpp"
#include "platform/core/game_time.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/ray_hit.hpp"
#include "platform/physics/rigid_body.hpp"
#include "race/held_flags.hpp"
#include "race/player_car_s.hpp"
#include "race/race_standings.hpp"

namespace sl {
namespace {
constexpr int start_signal = 400;  // the HUD's step of the start
constexpr float rad2deg = 57.29577951308232f;
constexpr int corners_seen = 14;
constexpr float sight = 220;  // units of track the bot plans its speed over
constexpr int fan_rays = 2;      // obstacle rays each side of the middle one
constexpr float fan_gap = 2.2f;  // units between two of them
constexpr float fan_lift = 0.3f;
// No barrel's collider reaches farther than this from its place (they are
// about a unit across).
constexpr float barrel_reach = 3;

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
    gui_ = find_script<race_standings>(scene(), "gui");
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

void autopilot_s::measure_line() const {
    const int n = car_->points_count;
    corner_radius_.resize(static_cast<std::size_t>(n));
    segment_length_.resize(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        corner_radius_[static_cast<std::size_t>(k)] = corner_radius(flat(point(k - 1)), flat(point(k)), flat(point(k + 1)));
        segment_length_[static_cast<std::size_t>(k)] = glm::length(flat(point(k + 1) - point(k)));
    }
}

float autopilot_s::allowed_speed() const {
    // The control points stay where they are: the line is measured once.
    if (static_cast<int>(corner_radius_.size()) != car_->points_count) measure_line();
    const int n = car_->points_count;
    const Vec2 here = flat(car_->transform().position());
    float travelled = glm::length(flat(point(car_->current_point)) - here);
    float limit = 10;
    for (int j = 0; j < corners_seen && travelled < sight; ++j) {
        const auto k = static_cast<std::size_t>((((car_->current_point + j) % n) + n) % n);
        const float corner = corner_grip * corner_radius_[k];
        limit = std::min(limit, std::sqrt(corner * corner + 2 * braking * travelled));
        travelled += segment_length_[k];
    }
    return limit;
}

float autopilot_s::heading_error(Vec3 target) const {
    const Transform& t = car_->transform();
    return signed_angle(flat(t.forward()), flat(target - t.position()));
}

void autopilot_s::steer_toward(Vec3 target, bool reversing) {
    // Pure pursuit on the heading: the turn that brings the nose round to the
    // target point; full lock once the target lies beside or behind the car.
    const Transform& t = car_->transform();
    const float distance = std::max(glm::length(flat(target - t.position())), 1.0f);
    const float error = heading_error(target);
    float wanted = 0;
    if (reversing) {
        // Backing, the car yaws the other way (and slower).
        wanted = error > 0 ? 40.0f : -40.0f;
        if (std::abs(error) < 5) wanted = 0;
    } else if (std::abs(error) > 60) {
        wanted = error > 0 ? -40.0f : 40.0f;
    } else {
        const float speed = std::max(std::abs(car_->speed), 0.1f);
        const float yaw_per_step = 2 * std::sin(error / rad2deg) / distance * speed * rad2deg;
        // The car yaws by -q / 30 a step, less below a speed of 0.1.
        wanted = std::clamp(-30 * yaw_per_step / std::min(1.0f, 3 * speed), -40.0f, 40.0f);
    }
    // Holding a side moves q by at most the turn rate a step; letting go
    // eases it by a tenth toward straight, which is quicker from a hard
    // lock. Take whichever lands nearest the wanted angle.
    const float q = car_->q;
    const float rate = std::min(car_->turn_rate(), 0.5f);
    const float eased = q - q / 10;
    const float by_left = std::abs(q + rate - wanted), by_right = std::abs(q - rate - wanted);
    const float by_none = std::abs(eased - wanted);
    left_ = by_left < by_right && by_left < by_none;
    right_ = by_right <= by_left && by_right < by_none;
}

bool autopilot_s::stuck() {
    // Stuck: over the window the car got much less far than its speed says
    // (pressed against something), or barely moved at all.
    const Vec3 p = car_->transform().position();
    trail_.push_back({p, std::max(car_->speed, 0.0f)});
    if (static_cast<int>(trail_.size()) <= stuck_window) return false;
    trail_.erase(trail_.begin());
    float claimed = 0;
    for (const trail_step& s : trail_) claimed += s.speed;
    const float moved = glm::distance(flat(trail_.front().position), flat(p));
    return moved < stuck_distance || moved < stuck_share * claimed;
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

void autopilot_s::pass_by(const across_span& span, float clearance) {
    if (span.lowest > span.highest) return;  // nothing in the way
    const float room_right = lane_half_width - span.highest, room_left = span.lowest + lane_half_width;
    offset_ = room_right > room_left ? std::min(span.highest + clearance, lane_half_width)
                                     : std::max(span.lowest - clearance, -lane_half_width);
    dodging_ = dodge_steps;
}

void autopilot_s::look_for_obstacles() {
    // Barrels stand on the road: aim past them on the side with more room.
    const Transform& t = car_->transform();
    const float reach = 10 + 40 * std::max(car_->speed, 0.0f);
    // The fan of rays meets nothing farther from the car than this: with no
    // barrel that near, none are cast.
    const float fan_reach = reach + std::hypot(fan_gap * fan_rays, fan_lift) + barrel_reach;
    const auto near = [&](const Object* b) { return glm::distance(b->transform.position(), t.position()) <= fan_reach; };
    const std::vector<Object*> barrels = scene().find_all_with_tag("tag_barrel");
    if (std::none_of(barrels.begin(), barrels.end(), near)) return;
    across_span span;
    for (int k = -fan_rays; k <= fan_rays; ++k) {
        const Vec3 from = t.position() + t.right() * (fan_gap * static_cast<float>(k)) + Vec3(0, fan_lift, 0);
        const RayHit hit = car_->my_ray(from, t.forward(), reach);
        if (!hit || !hit.object || hit.object->name() != "barrel") continue;
        span.add(across_line(hit.point));
    }
    pass_by(span, dodge_offset);
}

void autopilot_s::look_for_still_cars(float ahead_of_car) {
    // A car standing on the road ahead (one that finished and coasted to a
    // stop, or one stuck): driving on into it only pushes against it, so
    // pass it on the side with more room. Swinging out round a car takes
    // longer than round a barrel: it is seen twice the look-ahead away.
    const Transform& t = car_->transform();
    const Vec2 nose = flat(t.forward());
    if (glm::dot(nose, nose) < 1e-6f) return;
    const Vec2 nose_dir = glm::normalize(nose);
    const float reach = 2 * ahead_of_car;
    std::vector<const Object*> still;
    across_span span;
    for (const Object* o : scene().find_all_with_tag("tag_enemy")) {
        const RigidBody* body = o->get<RigidBody>();
        if (!body) continue;
        const float moves = glm::length(flat(body->velocity())) * static_cast<float>(GameTime::fixed_delta);
        if (moves >= still_speed) continue;
        still.push_back(o);
        if (std::find(still_before_.begin(), still_before_.end(), o) == still_before_.end()) continue;
        const Vec3 at = o->transform.position();
        const float ahead = glm::dot(flat(at - t.position()), nose_dir);
        if (ahead <= 0 || ahead > reach || std::abs(at.y - t.position().y) > car_in_way) continue;
        // Across the line there, against where the bot means to drive.
        const float across = glm::dot(at - point_ahead(ahead), right_of_line(ahead));
        if (std::abs(across - offset_) > car_in_way) continue;
        span.add(across);
    }
    still_before_ = std::move(still);
    pass_by(span, car_pass_offset);
}

void autopilot_s::back_out(Vec3 target) {
    // Reverse with the nose swinging toward the target, until the car has
    // backed far enough, points the right way, or cannot back any further.
    const Vec3 p = car_->transform().position();
    ++backed_steps_;
    const float moved = glm::distance(flat(p), flat(back_from_));
    const bool done = moved > back_out_distance || backed_steps_ > back_out_steps ||
                      (car_->speed < -0.1f && std::abs(heading_error(target)) < 20) ||
                      (backed_steps_ > back_out_steps / 2 && car_->speed < -0.1f && moved < 0.5f);
    if (done) {
        backing_ = false;
        trail_.clear();
        return;
    }
    steer_toward(target, car_->speed < 0);
    hold(false, true, left_, right_);
}

void autopilot_s::racing() {
    // It fires at whatever the car has in its sights.
    held_flags::set(input_source::autopilot, control::attack, static_cast<bool>(car_->closed_enemy));
    const float speed = car_->speed;
    const float ahead = look_ahead + look_ahead_speed * std::max(speed, 0.0f);
    if (dodging_ > 0 && --dodging_ == 0) offset_ = 0;
    if (++scan_ % 8 == 0) {
        look_for_obstacles();
        look_for_still_cars(ahead);
    }
    const Vec3 target = point_ahead(ahead) + right_of_line(ahead) * offset_;
    held_flags::set(input_source::autopilot, control::nitro, false);
    if (backing_) {
        back_out(target);
        if (backing_) return;
    }
    steer_toward(target, false);
    const float error = std::abs(heading_error(target));
    // Far off the line's direction it slows to turn tighter (the yaw per
    // step does not grow with speed, so the circle shrinks with it).
    const float allowed = allowed_speed();
    const float limit = std::min(allowed, error > 45 ? turning_speed : 10.0f);
    const bool brake = speed > limit + 0.03f;
    const bool accelerate = speed <= limit;
    hold(accelerate, brake, left_, right_);

    // Nitro where the road ahead allows more than the boosted top speed.
    if (car_->nitro_time == 0 && car_->nitro_count > 0 && error < 10 && speed > 0.5f &&
        allowed > car_->base_max_speed * nitro_margin)
        held_flags::set(input_source::autopilot, control::nitro, true);

    if (stuck()) {
        backing_ = true;
        backed_steps_ = 0;
        back_from_ = car_->transform().position();
        trail_.clear();
    }
}

}  // namespace sl
