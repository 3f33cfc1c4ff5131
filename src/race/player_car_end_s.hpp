#pragma once
#include "race/car_wreck.hpp"

namespace sl {

// The wreck the player's car leaves where it exploded; it lies there for
// 200 steps while the car waits below the track.
class player_car_end_s : public car_wreck {
public:
    static constexpr int lifetime = 200;
    player_car_end_s() : car_wreck(lifetime) {}
};

}  // namespace sl
