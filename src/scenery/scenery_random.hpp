#pragma once
#include <cstdint>

#include "platform/core/random.hpp"

namespace sl {

// The scenery's own random draws (plant spots, sizes, turns), apart from the
// engine's, so dressing a scene never changes what a race draws. The race
// scene seeds it from its track file before its scripts run.
class scenery_random {
public:
    static void seed(std::uint64_t s) { stream().seed(s); }
    static float value() { return stream().value(); }
    static int pick(int n) { return stream().pick(n); }

private:
    static RandomStream& stream();
};

}  // namespace sl
