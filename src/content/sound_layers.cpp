/*
 * Builds the shared layers sample by sample and adds them to a clip that may already hold others,
 * so callers can stack them in one buffer. Each layer runs oscillators or noise through filters or
 * resonators under an envelope, taking its rate from the clip and stopping at the clip's end. The
 * noisy layers draw from the caller's generator and move it on, so the order of calls and the
 * number of draws shape whatever noise comes later. Peak level and the final fade are left to the
 * caller.
 */
#include "content/sound_layers.hpp"

#include <algorithm>

namespace sl::sound {
namespace {
// The count starts at sample 0, and add_blast and add_whoosh rely on that: their swept filters are
// default-constructed and get their first setting there.
constexpr std::size_t coefficient_interval = 32;  // samples between filter sweeps
}  // namespace

Buffer noise_table(std::size_t frames, Noise& n) {
    Buffer b(frames);
    for (float& v : b) v = n.next();
    return b;
}

// A phase counts through one firing cycle at the rate given for each sample, and each wrap moves
// on to the next of four cylinders. The noise table must hold at least one value, since it is read
// before the index is checked for wrapping.
void add_engine(Sound& out, const Buffer& firing_hz, const Buffer& noise, float gain) {
    const int R = out.rate;
    // Unequal strengths make the beat uneven, with a pattern that repeats every four firings. A
    // loop needs a multiple of four firings for the pattern to meet itself.
    constexpr float cylinder[4] = {1.0f, 0.78f, 0.92f, 0.7f};
    constexpr double pulse_width = 0.16;  // of one firing cycle
    Svf exhaust(105, 1.8f, R), chamber(340, 2.5f, R), rasp(1400, 0.8f, R);
    OnePole air(3500, R);
    double phase = 0;
    int cyl = 0;
    std::size_t k = 0;  // into the noise table, round and round
    for (std::size_t i = 0; i < out.size() && i < firing_hz.size(); ++i, k = k + 1 == noise.size() ? 0 : k + 1) {
        phase += firing_hz[i] / R;
        if (phase >= 1.0) {
            // Subtracting 1 instead of resetting to 0 keeps the overshoot, so the firing rate
            // stays exact on average. One subtraction is enough while the rate stays below the
            // sample rate.
            phase -= 1.0;
            cyl = (cyl + 1) & 3;
        }
        // Half a sine over the first 16% of the cycle: phase 0.08 gives 0.25 cycles, the peak of
        // 1, and the pulse is zero at both ends.
        const float pulse = phase < pulse_width ? sin_cycles(0.5 * phase / pulse_width) : 0.0f;
        const float hiss = noise[k];
        const float exc = pulse * cylinder[cyl] + 0.12f * hiss * (0.3f + pulse);
        const float body = exhaust.band(exc) + 0.7f * chamber.band(exc) + 0.3f * rasp.band(exc);
        // One sine per firing. The cylinder changes where this sine crosses zero, so the change of
        // level makes no click.
        const float sub = 0.35f * sin_cycles(phase) * cylinder[cyl];
        out[i] += gain * soft_clip(0.6f * body + sub + 0.05f * air.low(hiss), 1.6f);
    }
}

void add_blast(Sound& out, const Blast& b, Noise& n) {
    const int R = out.rate;
    Osc sub;
    Sweep sub_pitch(b.sub_from, b.sub_to, 2 * b.sub_tau, R);
    Env sub_env(0.004f, b.sub_tau, R), body_env(0.003f, b.body_tau, R), front_env(0.0005f, 0.012f, R),
        crackle_env(0.05f, b.body_tau * 1.5f, R);
    Svf body;
    OnePole crack_hp(2000, R), roll(5, R), crackle_bp(2500, R);
    // The blast is built in its own buffer so that the reverb and the clipping below act on it
    // alone, not on layers already in out.
    Sound bang(R, Buffer(out.size()));
    for (std::size_t i = 0; i < bang.size(); ++i) {
        if (i % coefficient_interval == 0) body.set(glide(float(i) / R, b.cutoff_from, b.cutoff_to, b.sweep), 0.9f, R);
        const float white = n.next();
        const float thump = b.sub_gain * sub_env.next() * sub.sine(sub_pitch.next(), R);
        // Noise below 5 Hz is tiny, hence the factor of 45. The cap keeps the swell between 0.6
        // and 1.8.
        const float swell = 0.6f + std::min(1.2f, std::fabs(roll.low(n.next()) * 45.0f));  // the fireball rolls
        const float rumble = b.body_gain * body_env.next() * swell * body.low(white);
        const float front = b.crack * front_env.next() * crack_hp.high(white);
        const float pop = n.uniform() > 0.9993f ? n.next() : 0.0f;
        const float crackle = b.crackle * crackle_env.next() * crackle_bp.high(pop * 4.0f);
        bang[i] = thump + rumble + front + crackle;
    }
    for (int d = 0; d < b.debris; ++d) {
        // Each piece lands at a random moment in the given span. One that falls past the end of
        // the clip adds nothing, because add_metal then has no samples to write.
        const auto at = static_cast<std::size_t>(n.range(b.debris_from, b.debris_to) * R);
        const float f = n.range(700, 3800);
        add_metal(bang, at, {f, f * 1.47f, f * 2.31f}, n.range(0.03f, 0.12f), b.debris_gain * n.range(0.3f, 1.0f), n);
    }
    Reverb(R, 0.6f, 0.35f).add_to(bang.samples, 0.25f);
    for (std::size_t i = 0; i < bang.size(); ++i) out[i] += soft_clip(bang[i], 1.4f);
}

void add_arcs(Sound& out, std::size_t at, std::size_t frames, const Arcs& a, Noise& n) {
    const int R = out.rate;
    Osc buzz, whine;
    Sweep whine_pitch(300, 2200, a.charge, R);
    Svf buzz_tone(900, 0.9f, R), arc_tone(4200, 1.5f, R);
    OnePole flicker_slew(40, R);
    Env fade(0, a.tau > 0 ? a.tau : 1.0f, R);
    float flicker = 1.0f, arc_left = 0, arc_amp = 0;
    // The chance per sample that gives arcs_per_second new arcs in a second on average.
    const float arc_chance = a.arcs_per_second / R;
    for (std::size_t i = 0; i < frames && at + i < out.size(); ++i) {
        const float t = float(i) / R;
        // A new arc replaces one still sounding, so arcs never pile up.
        if (n.uniform() < arc_chance) {  // a new arc: its length, loudness, and the buzz flickers
            arc_left = n.range(0.004f, 0.04f) * R;
            arc_amp = n.range(0.3f, 1.0f);
            flicker = n.range(0.35f, 1.0f);
        }
        // The flicker jumps to a new value with each arc. Smoothing it at 40 Hz keeps the buzz
        // from clicking.
        const float f = flicker_slew.low(flicker);
        const float hum = buzz.saw(a.buzz_hz * (1.0f + 0.01f * n.next()), R);
        float y = a.buzz * f * (0.5f * hum + buzz_tone.band(hum));
        if (arc_left > 0) {
            --arc_left;
            y += a.crackle * arc_amp * arc_tone.band(n.next()) * 1.5f;
        }
        // The whine gets louder until charge, then holds and is gated out by 1.5 times charge.
        if (a.charge > 0 && t < a.charge * 1.5f) {
            const float rise = std::min(1.0f, t / a.charge);
            y += 0.4f * rise * gate_env(t, a.charge * 1.5f, 0.02f) * whine.sine(whine_pitch.next(), R);
        }
        const float level = a.tau > 0 ? fade.next() : 1.0f;
        // The closing 10 ms fade is timed from the requested frames. If the clip ends sooner, the
        // fade is not reached.
        out[at + i] += level * gate_env(t, float(frames) / R, 0.01f) * y;
    }
}

void add_metal(Sound& out, std::size_t at, std::initializer_list<float> partials_hz, float tau, float gain, Noise& n) {
    const int R = out.rate;
    // The inner min stops the unsigned subtraction from wrapping when at lies past the end, and
    // the length becomes 0.
    const std::size_t len = std::min(out.size() - std::min(at, out.size()), frames_for(tau * 6, R));
    const std::size_t tap = frames_for(0.002, R);
    std::vector<Resonator> modes;
    int k = 0;
    // Frequencies are capped below half the sample rate, and higher partials die sooner: with tau
    // 0.08 s, three of them get 0.08, 0.057 and 0.044 s.
    for (float f : partials_hz) modes.emplace_back(std::min(f, 0.45f * R), tau / (1.0f + 0.4f * k++), R);
    for (std::size_t i = 0; i < len; ++i) {
        const float x = i < tap ? n.next() * (1.0f - float(i) / tap) : 0.0f;
        float y = 0;
        for (Resonator& m : modes) y += m.run(x);
        out[at + i] += gain * 0.25f * y;
    }
}

void add_bell(Sound& out, std::size_t at, float hz, float tau, float gain) {
    const int R = out.rate;
    constexpr float ratio[] = {1.0f, 2.0f, 2.76f, 4.07f, 5.43f};
    constexpr float amp[] = {1.0f, 0.5f, 0.35f, 0.18f, 0.1f};
    const std::size_t len = std::min(out.size() - std::min(at, out.size()), frames_for(tau * 6, R));
    std::vector<Resonator> partials;
    std::vector<float> level;
    // The ratios rise, so the first partial that is too high ends the list. Unlike add_metal, this
    // drops it instead of moving it down.
    for (int k = 0; k < 5 && hz * ratio[k] < 0.45f * R; ++k) {
        partials.emplace_back(hz * ratio[k], tau / (1.0f + 0.8f * k), R);
        level.push_back(gain * amp[k]);
    }
    // A soft 1 ms strike rather than a single impulse, so it starts without a click.
    const std::size_t strike = frames_for(0.001, R);
    for (std::size_t i = 0; i < len; ++i) {
        // The strike's samples add up to 2 at any rate, so the bell's loudness does not depend on
        // the rate.
        const float x = i < strike ? 2.0f / float(strike) : 0.0f;
        float y = 0;
        for (std::size_t k = 0; k < partials.size(); ++k) y += level[k] * partials[k].run(x);
        out[at + i] += y;
    }
}

void add_whoosh(Sound& out, std::size_t at, float seconds, float from, float peak, float to, float gain, Noise& n) {
    const int R = out.rate;
    const std::size_t len = std::min(out.size() - std::min(at, out.size()), frames_for(seconds, R));
    const float rise = seconds * 0.35f;
    Svf band;
    for (std::size_t i = 0; i < len; ++i) {
        const float t = float(i) / R;
        // Both glides meet at peak when t reaches rise, 35% of the way through.
        if (i % coefficient_interval == 0)
            band.set(t < rise ? glide(t, from, peak, rise) : glide(t - rise, peak, to, seconds - rise), 1.6f, R);
        // A straight climb to 1 and back to 0, squared on output so that both ends are softer.
        const float shape = t < rise ? t / rise : 1.0f - (t - rise) / (seconds - rise);
        out[at + i] += gain * shape * shape * band.band(n.next());
    }
}

void add_tone(Sound& out, std::size_t at, float hz, float seconds, std::initializer_list<float> harmonics, float gain,
              float edge) {
    const int R = out.rate;
    const std::size_t len = std::min(out.size() - std::min(at, out.size()), frames_for(seconds, R));
    Osc o;
    for (std::size_t i = 0; i < len; ++i) {
        const float t = float(i) / R;
        const double p = o.step(hz, R);
        float y = 0;
        int k = 1;
        // The harmonics share one phase and stay locked together. As k is a whole number, a phase
        // wrap of one cycle leaves each of them continuous.
        for (float a : harmonics) y += a * sin_cycles(p * k++);
        out[at + i] += gain * gate_env(t, seconds, edge) * y;
    }
}

}  // namespace sl::sound
