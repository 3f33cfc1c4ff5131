#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/handle.hpp"
#include "race/road_floor.hpp"

namespace sl {

class race_entrant;
class touch_memory;

// Watches every car of a simulated race each fixed step for the faults a
// long run must not show: a position that is not a number, a car that stays
// below the track before its finish (a wrecked car waits there for about 200
// steps; a lost car never comes back), and a car that tips over or is thrown
// up from the road.
class race_watch {
public:
    // Tilts of the car's up axis from the vertical, in degrees.
    static constexpr float roll_angle = 60;
    static constexpr float tilt_angle = 30;
    // A roll this many steps after a touch of a car or barrel, or the car's
    // own explosion, has a cause.
    static constexpr int cause_window = 15;

    struct record {
        bool finite = true;
        int below = 0;          // consecutive steps below the track, now
        int longest_below = 0;  // the longest such run
        int on_track_steps = 0; // steps watched with the car on the track, intact
        int rolls = 0;          // times the up axis went past roll_angle
        int lone_rolls = 0;     // rolls with no touch or explosion in the cause window
        int tilted_steps = 0;   // steps beyond tilt_angle
        float max_height_above_road = 0;
        bool rolled = false;     // beyond roll_angle now
        int since_cause = 1 << 20;  // steps since the last touch or explosion
    };

    // Watches the car and gives it a touch memory.
    void watch(race_entrant& car);
    void step();
    const record* find(const race_entrant& car) const;

private:
    struct entry {
        Ref<const race_entrant> car;
        Ref<touch_memory> touches;
        record r;
    };
    void watch_pose(entry& e);
    std::vector<entry> cars_;
    // Made at the first step: where a car may be higher above the road
    // than its record, so only there a ray looks down.
    std::optional<road_floor> floor_;
};

}  // namespace sl
