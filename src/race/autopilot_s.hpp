#pragma once
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"

#include <algorithm>
#include <vector>

namespace sl {

class player_car_s;
class race_standings;

// The bot of --autopilot and --simulate: it only holds race controls (its
// own layer of the held flags) to drive the player's car round the track by
// its control points. It revs for a good start, steers toward a point ahead
// on the line of control points, brakes for the corners it sees coming,
// goes round barrels and cars standing on the road, backs out when it is
// stuck against something and attacks whenever the car has a target.
class autopilot_s : public Behaviour {
public:
    // Tuning of the bot (not of the game).
    float look_ahead = 10;        // units ahead of the car, plus look_ahead_speed x speed
    float look_ahead_speed = 25;
    float corner_grip = 0.011f;   // speed a corner allows per unit of its radius
    float braking = 0.004f;       // speed the bot counts on losing per step when braking
    int stuck_window = 90;        // steps over which the car must get somewhere
    float stuck_distance = 2;     // units it must cover in them at least
    float stuck_share = 0.35f;    // and this share of what its speed claims
    int back_out_steps = 160;     // the longest it backs out (braking included)
    float back_out_distance = 5;  // units it backs before driving on
    float turning_speed = 0.35f;  // speed while the target lies well off the nose
    float nitro_margin = 1.5f;    // nitro where the road allows this x the top speed
    float dodge_offset = 3.5f;    // units beside an obstacle the bot passes it
    float lane_half_width = 7;    // how far beside the line it will go
    int dodge_steps = 120;
    float still_speed = 0.05f;     // a car going slower than this a step stands still
    float car_in_way = 3;          // a car this near across where the bot drives is in the way
    float car_pass_offset = 4.5f;  // units beside a standing car the bot passes it
    int rev_before_start = 75;    // steps before the start signal the bot revs

    void start() override;
    void fixed_update() override;
    void on_destroy() override;

    // Points along the line of control points.
    Vec3 point_ahead(float distance) const;
    // The line's direction there, to the right of it in the ground plane.
    Vec3 right_of_line(float distance) const;
    // The speed the track allows from here on, given what lies ahead.
    float allowed_speed() const;

private:
    void hold(bool accelerate, bool reverse, bool left, bool right);
    void before_start();
    void racing();
    void steer_toward(Vec3 target, bool reversing);
    float heading_error(Vec3 target) const;  // degrees from the nose to the target, right positive
    bool stuck();
    void back_out(Vec3 target);
    float across_line(Vec3 p) const;  // units to the right of the line, where the car is
    void look_for_obstacles();
    void look_for_still_cars(float ahead_of_car);  // the look-ahead of this step
    // Where across the line (units to its right) what is in the way lies.
    struct across_span {
        float lowest = 1e9f, highest = -1e9f;  // empty while lowest > highest
        void add(float across) {
            lowest = std::min(lowest, across);
            highest = std::max(highest, across);
        }
    };
    // Aims `clearance` beside the span, on the side with more room; nothing
    // when it is empty.
    void pass_by(const across_span& span, float clearance);
    Vec3 point(int k) const;
    float segment_start_distance() const;  // how far along segment (current - 1 -> current) the car is
    void measure_line() const;

    Ref<player_car_s> car_;
    Ref<race_standings> gui_;
    struct trail_step {
        Vec3 position;
        float speed;  // forward speed, 0 when backing
    };
    std::vector<trail_step> trail_;  // one entry per step, the last stuck_window steps
    bool backing_ = false;
    int backed_steps_ = 0;
    Vec3 back_from_{0};
    float offset_ = 0;  // units to the right of the line the bot aims at
    int dodging_ = 0;
    // The cars that stood still at the last scan: one counts as standing
    // once it stood at two scans in a row.
    std::vector<const Object*> still_before_;
    int scan_ = 0;
    bool left_ = false, right_ = false;
    // By control point: the radius of the corner there and the length of the
    // segment to the next.
    mutable std::vector<float> corner_radius_, segment_length_;
};

}  // namespace sl
