#pragma once
#include <array>
#include <string>

#include "platform/core/behaviour.hpp"

namespace sl {

// What the cars read of the race HUD: the start countdown, the drivers'
// names in standing order and the lap count. The HUD on "gui" derives from
// it, the way the cars derive from race_entrant.
class race_standings : public Behaviour {
public:
    // Fixed steps since the start sequence began.
    int countdown_rel = 0;
    // The drivers' names, leader first.
    std::array<std::string, 6> places{};
    int max_lap = 0;
    int curr_lap = 0;
};

}  // namespace sl
