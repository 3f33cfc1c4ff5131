#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/handle.hpp"

namespace sl {

class race_entrant;

// Watches every car of a simulated race each fixed step for the faults a
// long run must not show: a position that is not a number, and a car that
// stays below the track before its finish (a wrecked car waits there for
// about 200 steps; a lost car never comes back).
class race_watch {
public:
    struct record {
        bool finite = true;
        int below = 0;          // consecutive steps below the track, now
        int longest_below = 0;  // the longest such run
    };

    void watch(const race_entrant& car);
    void step();
    const record* find(const race_entrant& car) const;

private:
    struct entry {
        Ref<const race_entrant> car;
        record r;
    };
    std::vector<entry> cars_;
};

}  // namespace sl
