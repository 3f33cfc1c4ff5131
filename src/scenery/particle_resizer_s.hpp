#pragma once
#include <string>

#include "platform/core/behaviour.hpp"

namespace sl {

// An effect that removes itself after `destroy_time` fixed steps.
class particle_resizer_s : public Behaviour {
public:
    float destroy_time = 0;  // steps
    int step = 0;

    void fixed_update() override;

    // Content check: a lifetime that is no whole number of at least 1 would
    // never be reached. Throws ContentError naming `where`.
    static void check(float destroy_time, const std::string& where);
};

}  // namespace sl
