// The car's own sounds and the explosions.
#include <algorithm>

#include "content/sound_effects.hpp"
#include "content/sound_layers.hpp"

namespace sl::sound {
namespace {


// A circular low-passed noise table scaled to [-1, 1]: a slow, periodic wander.
Buffer wander(std::size_t frames, float hz, int rate, Noise& n) {
    Buffer w = noise_table(frames, n);
    OnePole lp(hz, rate);
    // The warm-up is a whole lap, so the filter enters sample 0 in the state the end leaves it in
    // and the table closes on itself. Low-passing shrinks the noise a lot, hence the scaling that
    // follows.
    process_loop(w, frames, [&lp](float x) { return lp.low(x); });
    normalise(w, 1.0f);
    return w;
}
}  // namespace

Sound engine_loop() {
    constexpr int R = full_rate;
    // One second holds 48 firings, a whole number, so the loop is seamless;
    // the second of two rendered laps is kept, with the filters settled.
    const std::size_t lap = frames_for(1.0, R);
    Noise n(seed_of("engine_loop"));
    const Buffer hiss = noise_table(lap, n);
    Sound two(R, Buffer(2 * lap));
    // The firing rate must stay a whole number per lap: 48.5 would end the lap half a firing out
    // and click at the join.
    add_engine(two, Buffer(2 * lap, 48.0f), hiss, 1.0f);
    Sound out(R, Buffer(two.samples.begin() + static_cast<std::ptrdiff_t>(lap), two.samples.end()));
    finish_loop(out, 0.8f);
    return out;
}

Sound engine_start() {
    constexpr int R = half_rate;
    return make_one_shot("engine_start", R, 1.9, 0.85f, 0.3f, [&](Sound& out, Noise& n) {
        // Starter motor: a whine that labours at each compression.
        Osc motor, crank;
        Svf motor_tone(650, 1.2f, R), clatter(2100, 2.0f, R);
        const float starter_end = 0.62f;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = float(i) / R;
            if (t > starter_end) break;
            // The crank sine is squared below, so its 9 Hz gives 18 load peaks a second. Load runs
            // from 0.55 to 1, which moves the whine between 172 and 190 Hz.
            const float c = crank.sine(9.0f, R);
            const float load = 0.55f + 0.45f * c * c;
            const float whine = motor.saw(150.0f + 40.0f * load, R);
            out[i] += 0.45f * gate_env(t, starter_end, 0.02f) * load *
                      (motor_tone.band(whine) + 0.3f * clatter.band(n.next()) * c * c);
        }
        // Then it catches: a rev up and back down to idle.
        Buffer hz(out.size());
        // Firing rate over time: 8 to 20 by 0.62 s, up to 75 by 0.95 s, down to 26 by 1.55 s and
        // held there, since glide returns its target once its time is up. Each piece starts at the
        // value where the one before it ends, so the pitch does not jump.
        for (std::size_t i = 0; i < hz.size(); ++i) {
            const float t = float(i) / R;
            if (t < 0.55f) hz[i] = 0;
            else if (t < 0.62f) hz[i] = 8.0f + (t - 0.55f) / 0.07f * 12.0f;
            else if (t < 0.95f) hz[i] = glide(t - 0.62f, 20, 75, 0.33f);
            else hz[i] = glide(t - 0.95f, 75, 26, 0.6f);
        }
        // Rendered apart so the fade-in from 0.55 to 0.60 s acts on the engine alone, while the
        // starter runs on underneath until 0.62 s.
        Sound engine(R, Buffer(out.size()));
        add_engine(engine, hz, noise_table(out.size(), n), 1.0f);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = float(i) / R;
            out[i] += 0.9f * std::clamp((t - 0.55f) / 0.05f, 0.0f, 1.0f) * engine[i];
        }
    });
}

Sound tire_squeal() {
    constexpr int R = full_rate;
    // Two seconds; every tone and wobble has a whole number of cycles in it.
    const std::size_t n = frames_for(2.0, R);
    Noise rnd(seed_of("tire_squeal"));
    // Both tables draw on the same generator, so swapping these calls would change the sound.
    const Buffer drift = wander(n, 3.0f, R, rnd);
    Buffer rubber = noise_table(n, rnd);
    Svf squeal1(1250, 10, R), squeal2(2500, 8, R), hiss(3500, 0.7f, R);
    process_loop(rubber, n, [&](float x) {
        return 0.35f * squeal1.band(x) + 0.2f * squeal2.band(x) + 0.12f * hiss.high(x);
    });
    Sound out(R, Buffer(n));
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / R;
        // The wobble terms are frequency swings integrated into phase: dividing by two_pi times
        // the wobble rate makes the swings 60 Hz and 25 Hz either way around 1250 Hz. Over two
        // seconds the three rates complete 2500, 6 and 15 cycles, and the drift table is circular,
        // so the phase closes. A new rate must be a multiple of 0.5 Hz.
        const double phase = 1250.0 * t + 60.0 / (two_pi * 3.0) * sin_cycles(3.0 * t) +
                             25.0 / (two_pi * 7.5) * sin_cycles(7.5 * t) + 0.8 * drift[i];
        // The overtones are whole multiples of the phase, so they close wherever the base tone
        // does.
        const float tone = sin_cycles(phase) + 0.35f * sin_cycles(2 * phase) + 0.12f * sin_cycles(3 * phase);
        const float chatter = 0.8f + 0.2f * sin_cycles(23.0 * t);
        out[i] = chatter * (0.75f + 0.25f * drift[i]) * (0.5f * tone + rubber[i]);
    }
    finish_loop(out, 0.7f);
    return out;
}

Sound wall_scrape() {
    constexpr int R = half_rate;
    const std::size_t n = frames_for(2.0, R);
    Noise rnd(seed_of("wall_scrape"));
    const Buffer grip = wander(n, 9.0f, R, rnd);  // how hard the metal bites, moment to moment
    Buffer grind = noise_table(n, rnd);
    // Sparse catches of the metal on the wall, at fixed places in the loop.
    Buffer catches(n);
    // uniform() can return exactly 1, so the factor n - 1 keeps the index in range. Two catches on
    // the same sample add up.
    for (int k = 0; k < 40; ++k) catches[static_cast<std::size_t>(rnd.uniform() * (n - 1))] += rnd.range(0.4f, 1.0f);
    Buffer exc(n);
    // Must come before grind is filtered in place below, since the resonators are driven by the
    // raw noise.
    for (std::size_t i = 0; i < n; ++i) exc[i] = 0.25f * grind[i] * (0.5f + 0.5f * grip[i]) + catches[i];
    Resonator m1(1830, 0.15f, R), m2(2970, 0.1f, R), m3(4410, 0.07f, R);
    // The warm-up lap lets the ring of a catch near the end carry over into the start of the loop.
    process_loop(exc, n, [&](float x) { return 0.5f * m1.run(x) + 0.35f * m2.run(x) + 0.25f * m3.run(x); });
    Svf body(700, 0.7f, R);
    OnePole rumble(120, R);
    process_loop(grind, n, [&](float x) { return body.band(x) + 2.0f * rumble.low(x); });
    Sound out(R, Buffer(n));
    for (std::size_t i = 0; i < n; ++i) {
        // Squaring makes grip near -1 bite as hard as grip near 1; the level runs from 0.55 at 0
        // to 1 at either extreme.
        const float bite = 0.55f + 0.45f * grip[i] * grip[i];
        out[i] = bite * (0.8f * grind[i] + exc[i]);
    }
    finish_loop(out, 0.75f);
    return out;
}

Sound landing_thump() {
    constexpr int R = half_rate;
    return make_one_shot("landing_thump", R, 0.6, 0.9f, 0.08f, [&](Sound& out, Noise& n) {
        Osc sub;
        Sweep drop(95, 40, 0.25f, R);
        Env sub_env(0.003f, 0.11f, R), body_env(0.001f, 0.04f, R), clunk_env(0.001f, 0.07f, R);
        OnePole body(400, R);
        Svf clunk(220, 5, R);
        for (float& v : out) {
            // One noise value feeds both filters, so the body and the clunk are two colours of the
            // same hit.
            const float white = n.next();
            v = sub_env.next() * sub.sine(drop.next(), R) + 3.0f * body_env.next() * body.low(white) +
                0.6f * clunk_env.next() * clunk.band(white);
        }
        add_metal(out, frames_for(0.055, R), {1900, 2750, 4100}, 0.05f, 0.3f, n);  // the springs
        add_metal(out, frames_for(0.11, R), {1500, 2300}, 0.04f, 0.15f, n);
        // Clipping comes after the springs so that it rounds off the sum of all layers. An input
        // of 1 stays 1, and louder peaks level off near 1.13.
        for (float& v : out) v = soft_clip(v, 1.3f);
    });
}

Sound reverse_beep() {
    constexpr int R = full_rate;
    return make_one_shot("reverse_beep", R, 2.0, 0.7f, 0.05f, [&](Sound& out, Noise&) {
        // The beeps start 0.65 s apart, at frames 0, 28665 and 57330. No noise is used, so the
        // generator is left unnamed.
        for (double at : {0.0, 0.65, 1.3}) add_tone(out, frames_for(at, R), 1000, 0.38f, {1, 0, 0.25f, 0, 0.1f}, 0.8f, 0.008f);
    });
}

Sound collision_crash() {
    constexpr int R = half_rate;
    return make_one_shot("collision_crash", R, 1.3, 0.95f, 0.1f, [&](Sound& out, Noise& n) {
        Osc sub;
        Sweep drop(80, 38, 0.2f, R);
        Env sub_env(0.002f, 0.09f, R), crunch_env(0.001f, 0.18f, R), crack_env(0.0005f, 0.01f, R);
        Svf crunch;
        OnePole grain(60, R), crack(2500, R);
        for (std::size_t i = 0; i < out.size(); ++i) {
            // Retuned every 32 samples, about 1.5 ms, to save a tan() per sample. The step at i =
            // 0 is required: a default Svf has zero coefficients and its low output would stay
            // silent.
            if (i % 32 == 0) crunch.set(glide(float(i) / R, 1800, 500, 0.4f), 0.8f, R);
            const float white = n.next();
            // A second noise draw, slowed to 60 Hz, makes the crunch uneven. The low-pass leaves
            // little of it, hence the factor 25; the cap keeps rough between 0.5 and 1.5.
            const float rough = 0.5f + std::min(1.0f, std::fabs(grain.low(n.next())) * 25.0f);
            out[i] = 0.9f * sub_env.next() * sub.sine(drop.next(), R) + 0.9f * crunch_env.next() * rough * crunch.low(white) +
                     0.5f * crack_env.next() * crack.high(white);
        }
        add_metal(out, 0, {523, 1187, 1733, 2650, 3911}, 0.3f, 0.6f, n);  // the body panel
        for (int k = 0; k < 10; ++k) {  // glass and bits
            // The upper limit keeps the second partial below half the sample rate: 6500 * 1.33 is
            // 8645, against 11025.
            const float f = n.range(3000, 6500);
            add_metal(out, frames_for(n.range(0.08f, 0.9f), R), {f, f * 1.33f}, n.range(0.02f, 0.06f), n.range(0.1f, 0.25f), n);
        }
        for (float& v : out) v = soft_clip(v, 1.5f);
    });
}

Sound nitro_whoosh() {
    constexpr int R = half_rate;
    return make_one_shot("nitro_whoosh", R, 1.8, 0.85f, 0.3f, [&](Sound& out, Noise& n) {
        add_whoosh(out, 0, 1.8f, 300, 3200, 900, 0.9f, n);
        Svf ignition(600, 1.0f, R);
        OnePole roar(250, R), pops(3000, R);
        Osc turbo;
        Sweep spool(400, 1400, 0.7f, R);
        Env ignition_env(0.002f, 0.05f, R), roar_env(0, 1.2f, R), pops_env(0, 0.8f, R);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = float(i) / R;
            const float white = n.next();
            // The threshold passes about one sample in 2000, or roughly 11 pops a second at this
            // rate.
            const float pop = n.uniform() > 0.9995f ? n.next() * 3.0f : 0.0f;
            // Added on top of the whoosh already in the buffer. The envelopes, the sweep and the
            // oscillator move on one sample per call, so each must be called exactly once per
            // pass.
            out[i] += 1.2f * ignition_env.next() * ignition.band(white) +
                      2.5f * gate_env(t, 1.8f, 0.1f) * roar_env.next() * roar.low(white) +
                      0.12f * gate_env(t, 1.6f, 0.2f) * turbo.sine(spool.next(), R) + 0.4f * pops_env.next() * pops.high(pop);
        }
    });
}

Sound car_explosion() {
    constexpr int R = half_rate;
    return make_one_shot("car_explosion", R, 2.8, 0.97f, 0.4f, [&](Sound& out, Noise& n) {
        Blast b;
        b.sub_from = 60, b.sub_to = 28, b.sub_tau = 0.45f;
        b.body_tau = 0.7f, b.body_gain = 0.9f;
        b.cutoff_from = 4000, b.cutoff_to = 220, b.sweep = 1.6f;
        b.crack = 0.7f;
        // The debris window closes at 2.0 s of the 2.8, which leaves the late pieces time to ring
        // out.
        b.debris = 18, b.debris_from = 0.15f, b.debris_to = 2.0f, b.debris_gain = 0.3f;
        b.crackle = 0.2f;
        add_blast(out, b, n);
    });
}

Sound barrel_explosion() {
    // Its object lives one second.
    return make_one_shot("barrel_explosion", half_rate, 1.0, 0.95f, 0.25f, [](Sound& out, Noise& n) {
        // Shorter and higher than the car's blast so it fits into one second, with debris ending
        // at 0.6 s. Fields not set here keep the defaults of Blast.
        Blast b;
        b.sub_from = 75, b.sub_to = 35, b.sub_tau = 0.2f;
        b.body_tau = 0.25f;
        b.cutoff_from = 3500, b.cutoff_to = 400, b.sweep = 0.6f;
        b.debris = 5, b.debris_from = 0.1f, b.debris_to = 0.6f;
        b.crackle = 0.1f;
        add_blast(out, b, n);
        add_metal(out, 0, {260, 410, 690, 1130}, 0.25f, 0.5f, n);  // the drum itself
    });
}

}  // namespace sl::sound
