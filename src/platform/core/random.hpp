#pragma once
#include <cstdint>

namespace sl {

// The one engine source of uniform random values, seedable for repeatable runs.
class Random {
public:
    static void seed(std::uint64_t s);
    static float value();  // uniform in [0, 1], both ends included
    static float range(float lo, float hi);  // uniform in [lo, hi]
    // One of n, each equally likely: floor(value * n) clamped to n - 1.
    static int pick(int n);
};

}  // namespace sl
