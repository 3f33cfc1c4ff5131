/*
 * Produces repeatable pseudo-random numbers from four 32-bit words of state. Floats, ranges and
 * picks all derive from next(), so each draw moves the same sequence on. The static Random
 * functions share one stream, while a separate RandomStream advances without touching it.
 */
#include "platform/core/random.hpp"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {
// k must lie in 1 to 31: with 0 the right shift would be by 32, which is undefined for a 32-bit
// value.
std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

RandomStream& engine_stream() {
    static RandomStream r;
    return r;
}
}  // namespace

// A fixed start, so streams that are not seeded all give the same sequence.
RandomStream::RandomStream() : s_{0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x12345678u} {}

void RandomStream::seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    for (auto& w : s_) w = static_cast<std::uint32_t>(splitmix(x) >> 16);
    // An all-zero state would only ever yield zeros, so one bit is forced on.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t RandomStream::next() {
    const std::uint32_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

float RandomStream::value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    const std::uint32_t bits = next() >> 8;
    return static_cast<float>(bits) / 16777215.0f;
}

float RandomStream::range(float lo, float hi) { return lo + (hi - lo) * value(); }

int RandomStream::pick(int n) {
    // No draw is made here, so a pick among one or none leaves the sequence where it was.
    if (n <= 1) return 0;
    const int i = static_cast<int>(std::floor(value() * static_cast<float>(n)));
    // value() can be exactly 1: with n = 6 the floor is then 6, which is brought back to 5.
    return std::clamp(i, 0, n - 1);
}

void Random::seed(std::uint64_t s) { engine_stream().seed(s); }
float Random::value() { return engine_stream().value(); }
float Random::range(float lo, float hi) { return engine_stream().range(lo, hi); }
int Random::pick(int n) { return engine_stream().pick(n); }

}  // namespace sl
