#pragma once
#include "foundation/car_levels.hpp"

namespace sl {

// The driving figures of a car: the script defaults and scene values go in,
// the figures of the car table come out.
struct car_figures {
    float max_speed = 1.2f;
    float base_max_speed = 0;
    float max_acceleration = 0.005f;
    float new_s = 0, new_a = 0;
    float skid_balance = 0.1f;
    float turn_speed = 1;
    float koeef_speed = 0.65f;
    float hydraulics = 1;
    float armor = 1;

    // Raises every figure by the car number and the levels. The extra armor
    // factor of the set-up (1.3) is not part of it.
    void compute(const car_levels& levels);
};

// The levels the first race is always driven with, whatever the player owns.
car_levels first_race_levels();

}  // namespace sl
