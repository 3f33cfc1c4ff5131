#include "race/race_entrant.hpp"

#include <cmath>
#include <string>

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"

namespace sl {

bool race_entrant::take_damage(float damage, float armor) {
    if (!std::isfinite(damage) || damage < 0) {
        Log::error("\"" + object().name() + "\": a hit of " + std::to_string(damage) + " is no damage; ignored");
        return false;
    }
    const bool was_intact = hp > 0;
    hp -= damage / armor;
    return was_intact && hp <= 0;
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

}  // namespace sl
