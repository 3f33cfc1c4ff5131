/*
 * Turns names into noise seeds, computes filter settings, runs the delay-line effects, and mixes,
 * resamples and finishes sample buffers. Reverb and Echo keep their lines and positions between
 * calls, so a clip can be fed in pieces, or a loop's end can be heard first through prime. The
 * finishing functions belong after all layers are mixed, because they scale the whole buffer to
 * its peak.
 */
#include "content/sound_dsp.hpp"

#include <algorithm>

namespace sl::sound {

std::uint32_t seed_of(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) {
        // Through unsigned char, so bytes above 127 give the same seed whether plain char is
        // signed or not.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    // A xorshift generator started at 0 would stay at 0, so that hash is replaced.
    return h ? h : 1;
}

float midi_hz(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

void Svf::set(float hz, float q, int rate) {
    // tan() grows without bound towards half the sample rate, so the cutoff stops just short of
    // it: at 22050 the limit is 10804.5 Hz.
    hz = std::clamp(hz, 5.0f, 0.49f * rate);
    const float g = std::tan(std::numbers::pi_v<float> * hz / rate);
    k_ = 1.0f / std::max(q, 0.05f);
    // Just the coefficients change here. The filter's memory is kept, so the cutoff can be moved
    // while a sound is running.
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

Reverb::Reverb(int rate, float size, float damping) : feedback_(0.7f + 0.28f * size), damping_(damping) {
    // Mutually prime lengths (in ms) keep the echoes from lining up.
    constexpr float comb_ms[] = {29.7f, 37.1f, 41.1f, 43.7f};
    constexpr float allpass_ms[] = {5.0f, 1.7f};
    for (std::size_t c = 0; c < combs_.size(); ++c)
        combs_[c].d.assign(static_cast<std::size_t>(comb_ms[c] * (0.6f + 0.8f * size) * rate / 1000), 0.0f);
    for (std::size_t a = 0; a < allpasses_.size(); ++a)
        allpasses_[a].d.assign(static_cast<std::size_t>(allpass_ms[a] * rate / 1000), 0.0f);
}

void Reverb::mix(const float* in, float* out, std::size_t n, float wet) {
    // Block by block, each line in turn over the block: every line is longer
    // than a run that does not wrap, so a run reads only what was written a
    // lap earlier and the loops stay simple.
    constexpr std::size_t block = 512;
    float sum[block];
    const float fb = feedback_, keep = 1.0f - damping_, blend = damping_;
    for (std::size_t start = 0; start < n; start += block) {
        const std::size_t len = std::min(block, n - start);
        const float* x = in + start;
        std::fill(sum, sum + len, 0.0f);
        for (Line& l : combs_) {
            float* d = l.d.data();
            float prev = l.damp;
            for (std::size_t k = 0; k < len;) {
                // A run ends at the block's end or the line's end, whichever is nearer: a fresh
                // line of 392 samples takes a block of 512 as 392 and then 120. An empty line
                // would give runs of 0 and never finish.
                const std::size_t run = std::min(len - k, l.d.size() - l.i);
                float* p = d + l.i;
                for (std::size_t j = 0; j < run; ++j) {
                    // Damping blends in the line's previous output.
                    const float y = p[j];
                    // The two damping weights add up to 1, so damping darkens the tail without
                    // raising the loop gain above fb.
                    p[j] = x[k + j] + fb * (keep * y + blend * prev);
                    prev = y;
                    sum[k + j] += y;
                }
                k += run;
                l.i += run;
                if (l.i == l.d.size()) l.i = 0;
            }
            l.damp = prev;
        }
        for (Line& a : allpasses_) {
            float* d = a.d.data();
            for (std::size_t k = 0; k < len;) {
                const std::size_t run = std::min(len - k, a.d.size() - a.i);
                float* p = d + a.i;
                for (std::size_t j = 0; j < run; ++j) {
                    const float buf = p[j];
                    const float v = 0.25f * sum[k + j] + 0.5f * buf;
                    p[j] = v;
                    // The factor 4 undoes the 0.25 on the way in, so both all-passes see the same
                    // level and the average over four combs is taken once, in the final mix.
                    sum[k + j] = (buf - 0.5f * v) * 4.0f;
                }
                k += run;
                a.i += run;
                if (a.i == a.d.size()) a.i = 0;
            }
        }
        // The lines have already advanced by now, which is what prime relies on when it passes no
        // output. Writing after the block has been read also lets `out` be `in`.
        if (out)
            for (std::size_t k = 0; k < len; ++k) out[start + k] += wet * 0.25f * sum[k];
    }
}

Echo::Echo(std::size_t delay, float feedback, float darken)
    : line_(std::max<std::size_t>(delay, 2)), feedback_(feedback), darken_(darken) {}

void Echo::mix(const float* in, float* out, std::size_t n, float wet) {
    float* d = line_.data();
    const std::size_t size = line_.size();
    std::size_t i = i_;
    float prev = prev_;
    for (std::size_t k = 0; k < n; ++k) {
        const float y = d[i];
        // Each repeat is a little darker: blended with the sample before it.
        d[i] = in[k] + feedback_ * ((1.0f - darken_) * y + darken_ * prev);
        prev = y;
        if (++i == size) i = 0;
        if (out) out[k] += wet * y;
    }
    i_ = i;
    prev_ = prev;
}

void mix_into(Buffer& dst, std::span<const float> src, std::size_t at, float gain, bool wrap) {
    const std::size_t n = dst.size();
    if (n == 0) return;
    std::size_t done = 0;
    at %= n;
    while (done < src.size()) {  // in runs that do not cross the end, so each is a plain loop
        // With 10 samples in dst, 6 in src and at = 8, two land on 8 and 9; the other four go to
        // 0..3 with wrap and are dropped without it.
        const std::size_t run = std::min(src.size() - done, n - at);
        float* d = dst.data() + at;
        const float* s = src.data() + done;
        for (std::size_t i = 0; i < run; ++i) d[i] += gain * s[i];
        done += run;
        at = 0;
        if (!wrap) break;
    }
}

Buffer downsample2(const Buffer& x) {
    Buffer out(x.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = 0.5f * (x[2 * i] + x[2 * i + 1]);
    return out;
}

void add_upsampled2(Buffer& dst, const Buffer& half, float gain) {
    if (half.empty()) return;
    // One pair fewer than half has samples, because each pair also reads the next one. For half
    // {a, b} and four outputs this gives a, (a + b) / 2, then b held twice by the tail loop.
    const std::size_t pairs = std::min(dst.size() / 2, half.size() - 1);
    for (std::size_t j = 0; j < pairs; ++j) {
        dst[2 * j] += gain * half[j];
        dst[2 * j + 1] += gain * 0.5f * (half[j] + half[j + 1]);
    }
    for (std::size_t i = 2 * pairs; i < dst.size(); ++i) dst[i] += gain * half[std::min(i / 2, half.size() - 1)];
}

void normalise(Buffer& x, float peak) {
    float p = 0;
    for (float v : x) p = std::max(p, std::fabs(v));
    if (p <= 0) return;
    const float g = peak / p;
    for (float& v : x) v *= g;
}

void finish_one_shot(Sound& sound, float peak, float fade_out_seconds) {
    Buffer& x = sound.samples;
    const int rate = sound.rate;
    OnePole dc(12.0f, rate);
    for (float& v : x) v = dc.high(v);
    const std::size_t in = std::min(x.size(), frames_for(0.002, rate));
    const std::size_t out = std::min(x.size(), std::max<std::size_t>(frames_for(fade_out_seconds, rate), 2));
    for (std::size_t i = 0; i < in; ++i) x[i] *= float(i) / float(in);
    for (std::size_t i = 0; i < out; ++i) {
        const float t = float(i) / float(out - 1);  // 0 at the last sample
        x[x.size() - 1 - i] *= t * t;
    }
    // Last, because the DC filter and the fades both change the peak; scaling leaves the zero ends
    // at zero.
    normalise(x, peak);
}

void finish_loop(Sound& sound, float peak, std::size_t search_frames) {
    Buffer& x = sound.samples;
    if (x.size() < 2) return;
    double part[4] = {0, 0, 0, 0};  // four running sums, so the adds need not wait on each other
    for (std::size_t i = 0; i < x.size(); ++i) part[i & 3] += x[i];
    const double mean = (part[0] + part[1] + part[2] + part[3]) / double(x.size());
    // Subtracting one constant moves all samples alike and keeps the join intact, where a
    // high-pass starting from rest would disturb it.
    for (float& v : x) v -= static_cast<float>(mean);
    normalise(x, peak);
    // The quietest upward zero crossing among the first ones becomes sample 0.
    std::size_t best = 0;
    float best_step = 1e9f;
    const std::size_t search = std::min(x.size(), search_frames);
    for (std::size_t i = 1; i < search; ++i)
        if (x[i - 1] < 0 && x[i] >= 0 && std::fabs(x[i]) + std::fabs(x[i - 1]) < best_step) {
            best_step = std::fabs(x[i]) + std::fabs(x[i - 1]);
            best = i;
        }
    // If no upward crossing was found, best is still 0 and the loop stays as it is.
    std::rotate(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(best), x.end());
}

}  // namespace sl::sound
