#pragma once
#include <array>
#include <compare>
#include <string>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"

namespace sl {

class Scene;

// Where a car stands in the race: whole control points passed, then its
// start fraction, which only breaks ties between equal counts.
struct race_progress {
    int points = 0;
    float fraction = 0;
    auto operator<=>(const race_progress&) const = default;
};

// What the race controller and the standings read of every car in a race:
// the player's car and each opponent derive from it.
class race_entrant : public Behaviour {
public:
    std::string driver_name;
    // Points passed plus the start fraction: what the standings show.
    float passed_point = 0;
    int was_finish = 0;
    // The same progress kept apart, so a tiny fraction never vanishes in the
    // sum: the finish is decided on `points_passed` alone.
    int points_passed = 0;
    float start_fraction = 0;
    // Health: 1 intact, 0 or less destroyed.
    float hp = 1;
    // Cars this one's projectiles destroyed, and its own destructions.
    int kills = 0;
    int deaths = 0;
    // Whether the latest hit was the one that destroyed the car: what its
    // sender credits as a kill.
    bool last_hit_finished = false;
    // Where the player's view last saw this car on the screen, in pixels
    // from the top left: where the player's aim is drawn on it.
    Vec2 my_2d_pos{0};

    void set_start_fraction(float f);
    void pass_point();
    // A hit of `damage` through `armor`; true when it is the hit that takes
    // the car from intact to destroyed. Only a reset repairs a car: a hit
    // that would heal it, or no number at all, is logged and ignored.
    bool take_damage(float damage, float armor);
    race_progress progress() const { return {points_passed, start_fraction}; }
    // Out of the race for now: destroyed, or waiting below the track to be
    // put back (a wreck leaves its car there), or fallen off.
    bool wrecked() const;
};

// The opponents of a race: the cars on the objects tagged "tag_enemy", in
// the order found, as many as the list holds.
using opponent_list = std::array<Ref<race_entrant>, 5>;

// Fills `enemy_s` and returns how many opponents there are; with
// `all_enemy`, also lists their objects.
int gather_opponents(Scene& scene, opponent_list& enemy_s);
int gather_opponents(Scene& scene, opponent_list& enemy_s, std::vector<ObjRef>& all_enemy);

}  // namespace sl
