#include "platform/core/random.hpp"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {
// xoshiro128** - small, fast and the same on every platform.
struct Xoshiro {
    std::uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x12345678u};
    static std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    std::uint32_t next() {
        const std::uint32_t result = rotl(s[1] * 5, 7) * 9;
        const std::uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 11);
        return result;
    }
};
Xoshiro& rng() {
    static Xoshiro r;
    return r;
}
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    for (auto& w : rng().s) w = static_cast<std::uint32_t>(splitmix(x) >> 16);
    if ((rng().s[0] | rng().s[1] | rng().s[2] | rng().s[3]) == 0) rng().s[0] = 1;
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    const std::uint32_t bits = rng().next() >> 8;
    return static_cast<float>(bits) / 16777215.0f;
}

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

int Random::pick(int n) {
    if (n <= 1) return 0;
    const int i = static_cast<int>(std::floor(value() * static_cast<float>(n)));
    return std::clamp(i, 0, n - 1);
}

}  // namespace sl
