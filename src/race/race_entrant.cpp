#include "race/race_entrant.hpp"

namespace sl {

void race_entrant::set_start_fraction(float f) {
    start_fraction = f;
    passed_point = static_cast<float>(points_passed) + start_fraction;
}

void race_entrant::pass_point() {
    ++points_passed;
    passed_point = static_cast<float>(points_passed) + start_fraction;
}

}  // namespace sl
