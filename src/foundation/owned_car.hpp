#pragma once
#include <string>

namespace sl {

// The owned car and its upgrade levels as the shop, the garage and the car
// display read them: a damaged profile value is mended on reading, and each
// kind of fault is logged once per run.

// `car_number` 0..4, or -1 for no car; a number outside -1..4 counts as no car.
int owned_car_number();

// An upgrade level key (`lvl_engine` ...) kept in 0..10.
int upgrade_level(const std::string& key);

// A level-bar picture index kept in 0..16.
int bar_index(float curr_scale);

inline constexpr int max_upgrade_level = 10;
inline constexpr int last_bar_picture = 16;

}  // namespace sl
