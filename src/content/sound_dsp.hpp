#pragma once
// Building blocks of the synthesised sounds: oscillators, noise, filters,
// envelopes and the finishing steps every clip goes through. Everything is
// deterministic: noise comes from seeded generators, never from the clock.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <string_view>
#include <vector>

namespace sl::sound {

using Buffer = std::vector<float>;

constexpr int full_rate = 44100;  // bright sounds
constexpr int half_rate = 22050;  // dark ones, and the music
constexpr int music_rate = half_rate;
constexpr float two_pi = 2.0f * std::numbers::pi_v<float>;

inline std::size_t frames_for(double seconds, int rate) { return static_cast<std::size_t>(seconds * rate + 0.5); }

// Sine of a phase given in cycles; within 0.001 of the true sine, and cheap.
// (The fraction by truncation: floor() is a library call on plain x86-64.)
inline float sin_cycles(double phase) {
    double whole = static_cast<double>(static_cast<std::int64_t>(phase));
    if (whole > phase) whole -= 1;
    float x = static_cast<float>(phase - whole);  // [0, 1)
    x = x < 0.5f ? x : x - 1.0f;                              // [-0.5, 0.5)
    const float y = 8.0f * x - 16.0f * x * std::fabs(x);      // parabola through the sine
    return 0.225f * (y * std::fabs(y) - y) + y;
}

// 2^x and log2(x) to about 1e-5, without the library's cost; envelopes and
// glides call these every sample.
inline float fast_exp2(float x) {
    x = std::clamp(x, -126.0f, 126.0f);
    const int xi = static_cast<int>(x + (x >= 0 ? 0.5f : -0.5f));
    const float f = x - float(xi);  // [-0.5, 0.5]
    const float p =
        1.0f + f * (0.6931472f + f * (0.2402265f + f * (0.05550411f + f * (0.009618129f + f * 0.001333355f))));
    const auto e = static_cast<std::uint32_t>(xi + 127) << 23;
    return p * std::bit_cast<float>(e);
}
inline float fast_exp(float x) { return fast_exp2(x * 1.442695041f); }
inline float fast_log2(float x) {
    const auto bits = std::bit_cast<std::uint32_t>(x);
    const int e = static_cast<int>((bits >> 23) & 255u) - 127;
    const float m = std::bit_cast<float>((bits & 0x7fffffu) | 0x3f800000u);  // [1, 2)
    const float s = (m - 1.0f) / (m + 1.0f);
    const float s2 = s * s;
    return float(e) + 2.885390082f * s * (1.0f + s2 * (1.0f / 3 + s2 * (1.0f / 5 + s2 * (1.0f / 7))));
}

// A seed for each clip, from its name.
std::uint32_t seed_of(std::string_view name);

// White noise in [-1, 1].
class Noise {
public:
    explicit Noise(std::uint32_t seed) : s_(seed ? seed : 0x9e3779b9u) {}
    float next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<float>(s_) * (2.0f / 4294967295.0f) - 1.0f;
    }
    float uniform() { return 0.5f * (next() + 1.0f); }  // [0, 1]
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint32_t s_;
};

// Phase accumulator: sine, band-limited saw and pulse.
class Osc {
public:
    explicit Osc(double phase = 0) : phase_(phase) {}
    // Advances by one sample at `hz` and returns the phase before the step.
    double step(float hz, int rate) {
        const double p = phase_;
        dt_ = hz / rate;
        phase_ += dt_;
        while (phase_ >= 1.0) phase_ -= 1.0;
        return p;
    }
    float sine(float hz, int rate) { return sin_cycles(step(hz, rate)); }
    float saw(float hz, int rate) {
        const auto p = static_cast<float>(step(hz, rate));
        return 2.0f * p - 1.0f - blep(p, static_cast<float>(dt_));
    }
    float pulse(float hz, int rate, float width = 0.5f) {
        const auto p = static_cast<float>(step(hz, rate));
        const auto dt = static_cast<float>(dt_);
        float q = p + (1.0f - width);
        if (q >= 1.0f) q -= 1.0f;
        return (p < width ? 1.0f : -1.0f) + blep(p, dt) - blep(q, dt) + (1.0f - 2.0f * width);  // no DC
    }
    float triangle(float hz, int rate) {
        const auto p = static_cast<float>(step(hz, rate));
        return 4.0f * std::fabs(p - 0.5f) - 1.0f;
    }
    double phase() const { return phase_; }

private:
    static float blep(float t, float dt) {
        if (dt <= 0) return 0;
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0f;
        }
        if (t > 1.0f - dt) {
            t = (t - 1.0f) / dt;
            return t * t + t + t + 1.0f;
        }
        return 0;
    }
    double phase_;
    double dt_ = 0;
};

// One-pole low-pass (and high-pass as the rest).
class OnePole {
public:
    OnePole() = default;
    OnePole(float hz, int rate) { set(hz, rate); }
    void set(float hz, int rate) { a_ = 1.0f - std::exp(-two_pi * hz / rate); }
    float low(float x) { return y_ += a_ * (x - y_); }
    float high(float x) { return x - low(x); }

private:
    float a_ = 1;
    float y_ = 0;
};

// State-variable filter (trapezoidal): low, band and high outputs at once.
class Svf {
public:
    Svf() = default;
    Svf(float hz, float q, int rate) { set(hz, q, rate); }
    void set(float hz, float q, int rate);
    struct Out {
        float low, band, high;
    };
    Out run(float x) {
        const float v3 = x - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        return {v2, v1, x - k_ * v1 - v2};
    }
    float low(float x) { return run(x).low; }
    float band(float x) { return run(x).band; }
    float high(float x) { return run(x).high; }

private:
    float a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1;
    float ic1_ = 0, ic2_ = 0;
};

// A two-pole resonator: an impulse in gives a sine decaying to 1/e in `tau`.
class Resonator {
public:
    Resonator(float hz, float tau, int rate) {
        const float r = std::exp(-1.0f / (tau * rate));
        b1_ = 2 * r * std::cos(two_pi * hz / rate);
        b2_ = -r * r;
        g_ = std::sin(two_pi * hz / rate);
    }
    float run(float x) {
        const float y = g_ * x + b1_ * y1_ + b2_ * y2_;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float b1_, b2_, g_;
    float y1_ = 0, y2_ = 0;
};

// The shape of most hits: a linear rise over `attack`, then an exponential
// fall to 1/e every `tau` seconds. One step per sample, no library calls.
class Env {
public:
    Env(float attack, float tau, int rate, float delay = 0)
        : wait_(static_cast<long>(delay * rate)), rise_(attack > 0 ? 1.0f / (attack * rate) : 1.0f),
          fall_(std::exp(-1.0f / (tau * rate))) {}
    float next() {
        if (wait_ > 0) {
            --wait_;
            return 0;
        }
        const float v = v_;
        if (rising_) {
            v_ += rise_;
            if (v_ >= 1.0f) v_ = 1.0f, rising_ = false;
        } else {
            v_ *= fall_;
        }
        return v;
    }

private:
    long wait_;
    float rise_, fall_;
    float v_ = 0;
    bool rising_ = true;
};

// An exponential glide from `from` to `to` over `time` seconds, then held:
// pitch drops and filter sweeps at audio rate.
class Sweep {
public:
    Sweep(float from, float to, float time, int rate)
        : v_(from), to_(to), left_(static_cast<long>(time * rate)),
          k_(left_ > 0 ? std::pow(to / from, 1.0f / float(left_)) : 1.0f) {}
    float next() {
        const float v = v_;
        if (left_ > 0) {
            v_ *= k_;
            if (--left_ == 0) v_ = to_;
        }
        return v;
    }

private:
    float v_, to_;
    long left_;
    float k_;
};

// 0 -> 1 -> 0 over [0, length] with smooth edges of `edge` seconds.
inline float gate_env(float t, float length, float edge) {
    if (t <= 0 || t >= length) return 0;
    const float a = std::min(1.0f, t / edge);
    const float r = std::min(1.0f, (length - t) / edge);
    const float e = std::min(a, r);
    return e * e * (3 - 2 * e);
}

// tanh within 0.03, far cheaper; saturates at +-1 beyond |x| = 3.
inline float fast_tanh(float x) {
    if (x > 3.0f) return 1.0f;
    if (x < -3.0f) return -1.0f;
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

inline float soft_clip(float x, float drive) { return fast_tanh(x * drive) / fast_tanh(drive); }

// The value of a Sweep at time `t`, for control-rate use (filter updates).
inline float glide(float t, float from, float to, float time) {
    if (t >= time) return to;
    return from * fast_exp2(fast_log2(to / from) * (t / time));
}

float midi_hz(int note);

// A small room: four damped combs into two all-passes (Schroeder).
class Reverb {
public:
    Reverb(int rate, float size, float damping);  // damping 0..0.5
    // Adds `wet` times the room's answer to `in` into `out` (which may be
    // `in` itself); calls continue where the last one ended.
    void mix(const float* in, float* out, std::size_t n, float wet);
    // Hears `in` without answering: the state a loop's end leaves behind.
    void prime(const float* in, std::size_t n) { mix(in, nullptr, n, 0); }
    void add_to(Buffer& x, float wet) { mix(x.data(), x.data(), x.size(), wet); }

private:
    struct Line {
        std::vector<float> d;
        std::size_t i = 0;
        float damp = 0;
    };
    std::array<Line, 4> combs_;
    std::array<Line, 2> allpasses_;
    float feedback_, damping_;
};

// A feedback echo whose repeats darken (`darken` 0..0.5).
class Echo {
public:
    Echo(std::size_t delay, float feedback, float darken);
    // As Reverb's: `wet` times the echoes of `in` added into `out`.
    void mix(const float* in, float* out, std::size_t n, float wet);
    void prime(const float* in, std::size_t n) { mix(in, nullptr, n, 0); }
    void add_to(Buffer& x, float wet) { mix(x.data(), x.data(), x.size(), wet); }

private:
    std::vector<float> line_;
    std::size_t i_ = 0;
    float prev_ = 0;
    float feedback_, darken_;
};

// Runs `f` (a stateful per-sample process) over a loop as if it had been
// playing for a while: first over the last `warmup` samples, then over all,
// so the end flows into the start.
template <class F>
void process_loop(Buffer& x, std::size_t warmup, F&& f) {
    const std::size_t n = x.size();
    warmup = std::min(warmup, n);
    for (std::size_t i = n - warmup; i < n; ++i) f(x[i]);
    for (float& v : x) v = f(v);
}

// Adds `src` into `dst` from `at`; with `wrap`, what runs past the end
// continues at the start (loops).
void mix_into(Buffer& dst, std::span<const float> src, std::size_t at, float gain = 1, bool wrap = false);

// Half the rate (pairs averaged), and back (linear interpolation, added
// into `dst`): for dark parts that need not cost full-rate work.
Buffer downsample2(const Buffer& x);
void add_upsampled2(Buffer& dst, const Buffer& half, float gain = 1);

// Scales so the largest sample is `peak`.
void normalise(Buffer& x, float peak);

// Samples at their rate: what every recipe builds.
struct Sound {
    Sound(int r, double seconds) : rate(r), samples(frames_for(seconds, r)) {}
    Sound(int r, Buffer b) : rate(r), samples(std::move(b)) {}
    int rate;
    Buffer samples;
    float& operator[](std::size_t i) { return samples[i]; }
    std::size_t size() const { return samples.size(); }
    Buffer::iterator begin() { return samples.begin(); }
    Buffer::iterator end() { return samples.end(); }
    std::size_t at(double seconds) const { return frames_for(seconds, rate); }
};

// One-shots: no DC, peak at `peak`, a short fade in and a fade out to 0.
void finish_one_shot(Sound& x, float peak, float fade_out_seconds = 0.02f);

// Loops: no DC, peak at `peak`, turned so it starts at a quiet zero
// crossing found within `search` samples (still seamless: the turn keeps
// every neighbour).
void finish_loop(Sound& x, float peak, std::size_t search = 20000);

}  // namespace sl::sound
