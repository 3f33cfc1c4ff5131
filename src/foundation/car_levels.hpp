#pragma once

namespace sl {

// The car and its upgrade levels, as the profile holds them.
struct car_levels {
    static constexpr int top_level = 10;  // every upgrade runs 0..10

    int car = 0;  // car number 0..4 (classes F, D, C, B, A), -1 = none
    float engine = 0, tire = 0, armor = 0, hydra = 0;
    int weapon = 0, nitro = 0;
};

// The owned car and its six levels from the profile, the one reader every
// car uses. A level outside 0..10 (a damaged or edited profile) is taken as
// the nearer end, with a log line naming its key; the car number is as
// stored.
car_levels profile_car_levels();

}  // namespace sl
