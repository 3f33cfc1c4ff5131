#pragma once
#include <array>
#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "race/race_entrant.hpp"

namespace sl {

// What the cars read of the race HUD: the start countdown, the drivers'
// names in standing order and the lap count. The HUD on "gui" derives from
// it, the way the cars derive from race_entrant.
class race_standings : public Behaviour {
public:
    // Fixed steps since the start sequence began.
    int countdown_rel = 0;
    // The drivers' names, leader first, and the cars they drive: two
    // drivers may share a name, so a car finds its place by itself.
    std::array<std::string, 6> places{};
    std::array<Ref<const race_entrant>, 6> place_cars{};
    int max_lap = 0;
    int curr_lap = 0;
};

}  // namespace sl
