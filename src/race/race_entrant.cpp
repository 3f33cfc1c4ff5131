/*
 * Keeps the health and progress that the cars of a race share, and collects the opponents from the
 * scene. Hits lower hp and note whether they destroyed the car. Progress is summed afresh whenever
 * its count or fraction changes.
 */
#include "race/race_entrant.hpp"

#include <cmath>
#include <string>

#include "foundation/scene_helpers.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"

namespace sl {

bool race_entrant::take_damage(float damage, float armor) {
    if (!std::isfinite(damage) || damage < 0) {
        Log::error("\"" + object().name() + "\": a hit of " + std::to_string(damage) + " is no damage; ignored");
        last_hit_finished = false;
        return false;
    }
    const bool was_intact = hp > 0;
    hp -= damage / armor;
    // Hitting a wreck again lowers hp further but never counts as a second kill.
    last_hit_finished = was_intact && hp <= 0;
    return last_hit_finished;
}

void race_entrant::set_start_fraction(float f) {
    start_fraction = f;
    passed_point = static_cast<float>(points_passed) + start_fraction;
}

bool race_entrant::wrecked() const { return hp <= 0 || transform().position().y < 0; }

void race_entrant::pass_point() {
    ++points_passed;
    passed_point = static_cast<float>(points_passed) + start_fraction;
}

// Fills from slot 0 without gaps; slots past the returned count keep their old contents.
int gather_opponents(Scene& scene, opponent_list& enemy_s) {
    int count = 0;
    for (race_entrant* e : scripts_with_tag<race_entrant>(scene, "tag_enemy")) {
        if (count == static_cast<int>(enemy_s.size())) break;
        enemy_s[static_cast<std::size_t>(count++)] = e;
    }
    return count;
}

int gather_opponents(Scene& scene, opponent_list& enemy_s, std::vector<ObjRef>& all_enemy) {
    const int count = gather_opponents(scene, enemy_s);
    all_enemy.clear();
    for (int k = 0; k < count; ++k) all_enemy.emplace_back(enemy_s[static_cast<std::size_t>(k)]->object());
    return count;
}

}  // namespace sl
