#pragma once
#include <cstdint>

namespace sl {

// A seedable source of uniform values in [0, 1] (xoshiro128**: small, fast
// and the same on every platform). Systems that must not disturb the race's
// own draws keep one of their own.
class RandomStream {
public:
    RandomStream();
    explicit RandomStream(std::uint64_t s) { seed(s); }

    void seed(std::uint64_t s);
    float value();  // uniform in [0, 1], both ends included
    float range(float lo, float hi);  // uniform in [lo, hi]
    // One of n, each equally likely: floor(value * n) clamped to n - 1.
    int pick(int n);

private:
    std::uint32_t next();
    std::uint32_t s_[4];
};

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
