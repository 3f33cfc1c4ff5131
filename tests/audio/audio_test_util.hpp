/*
 * Makes test tones in memory and measures rendered sound, so the audio tests can compare numbers.
 * A tone from sine_clip goes into a source; the interleaved stereo the mixer returns is cut down
 * to one channel, which the loudness, peak and crossing measures then read.
 */
#pragma once
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace sl::test {

inline ClipRef sine_clip(double seconds, double hz = 441, int rate = 44100, float amplitude = 0.5f) {
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * double(i) / rate));
    return AudioClip::from_float("sine", rate, std::move(s));
}

// One channel (0 left, 1 right) of interleaved stereo, without the first
// `skip` frames (the mixer ramps gains in over its first block).
inline std::vector<float> channel(const std::vector<float>& stereo, int ch, std::size_t skip = 2048) {
    std::vector<float> out;
    // With skip 2048 and ch 1 the first index read is 4097.
    for (std::size_t i = skip * 2 + ch; i < stereo.size(); i += 2) out.push_back(stereo[i]);
    return out;
}

inline double rms(const std::vector<float>& x) {
    double sum = 0;
    for (float v : x) sum += double(v) * v;
    return x.empty() ? 0 : std::sqrt(sum / x.size());
}

inline float peak(const std::vector<float>& x) {
    float p = 0;
    for (float v : x) p = std::max(p, std::fabs(v));
    return p;
}

// Zero counts as positive, so pure silence gives no crossings.
inline int zero_crossings(const std::vector<float>& x) {
    int n = 0;
    for (std::size_t i = 1; i < x.size(); ++i)
        if ((x[i - 1] < 0) != (x[i] < 0)) ++n;
    return n;
}

}  // namespace sl::test
