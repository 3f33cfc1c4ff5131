// Race signals, screen clicks and rewards.
#include "content/music_instruments.hpp"
#include "content/sound_effects.hpp"
#include "content/sound_layers.hpp"

namespace sl::sound {
namespace {


}  // namespace

// The clip is 0.6 s long and the bell would ring for 6 * 0.15 = 0.9 s, so the end of the clip cuts
// it and the 0.1 s fade-out smooths the cut.
Sound countdown_tick() {
    constexpr int R = full_rate;
    return make_one_shot("countdown_tick", R, 0.6, 0.8f, 0.1f, [&](Sound& out, Noise&) {
        // The zeros keep their slots in the harmonic list, so this sounds 880, 2640 and 4400 Hz.
        add_tone(out, 0, 880, 0.22f, {1, 0, 0.3f, 0, 0.15f}, 0.7f, 0.004f);
        add_bell(out, 0, 880, 0.15f, 0.3f);
    });
}

Sound start_signal() {
    constexpr int R = full_rate;
    return make_one_shot("start_signal", R, 1.2, 0.85f, 0.3f, [&](Sound& out, Noise&) {
        // The lead is an octave above countdown_tick, whose 880 Hz sounds underneath, and both
        // tones last 0.7 s against the tick's 0.22 s.
        add_tone(out, 0, 1760, 0.7f, {1, 0, 0.3f, 0, 0.15f}, 0.6f, 0.004f);
        add_tone(out, 0, 880, 0.7f, {1, 0.2f}, 0.5f, 0.004f);
        add_bell(out, 0, 1760, 0.3f, 0.3f);
    });
}

Sound ui_click() {
    constexpr int R = full_rate;
    return make_one_shot("ui_click", R, 0.09, 0.6f, 0.02f, [&](Sound& out, Noise& n) {
        OnePole tick(2000, R);
        Osc body, shine;
        Sweep fall(1400, 900, 0.03f, R);
        // Each envelope and oscillator moves on by one sample per call, so the loop must call each
        // exactly once per sample.
        Env tick_env(0.0002f, 0.003f, R), body_env(0.0005f, 0.012f, R), shine_env(0.0005f, 0.006f, R);
        for (float& v : out)
            v = 0.6f * tick_env.next() * tick.high(n.next()) + 0.8f * body_env.next() * body.sine(fall.next(), R) +
                0.3f * shine_env.next() * shine.sine(2800, R);
    });
}

Sound money_tick() {
    constexpr int R = full_rate;
    return make_one_shot("money_tick", R, 0.25, 0.6f, 0.05f, [&](Sound& out, Noise&) {
        add_bell(out, 0, 2093, 0.06f, 0.6f);
        // 3136 Hz is a fifth above 2093 Hz (a ratio of about 1.5), and it enters 12 ms after the
        // first bell.
        add_bell(out, frames_for(0.012, R), 3136, 0.04f, 0.4f);
    });
}

Sound medal() {
    constexpr int R = full_rate;
    return make_one_shot("medal", R, 1.6, 0.85f, 0.4f, [&](Sound& out, Noise&) {
        int k = 0;
        // k spaces the notes by 90 ms, at 0, 0.09, 0.18 and 0.27 s. The sparkle below takes the
        // next slot, 4 * 0.09 = 0.36 s, so a new spacing has to change both.
        for (int note : {84, 88, 91, 96}) add_bell(out, frames_for(0.09 * k++, R), midi_hz(note), 0.45f, 0.5f);
        add_bell(out, frames_for(0.36, R), midi_hz(108), 0.6f, 0.25f);  // the sparkle on top
        // Works on what the clip already holds, so it has to follow the last bell.
        Reverb(R, 0.5f, 0.3f).add_to(out.samples, 0.3f);
    });
}

Sound results_fanfare() {
    constexpr int R = half_rate;
    return make_one_shot("results_fanfare", R, 3.2, 0.9f, 0.5f, [&](Sound& out, Noise&) {
        // Times are in seconds. The chord starts at 0.98 s and is held for 1.4 s, to 2.38 s, which
        // leaves about 0.8 s of the clip for the tail.
        struct Note {
            double at, length;
            int midi;
            float velocity;
        };
        // A triplet call, a rise, and the held C major chord.
        const Note score[] = {{0.0, 0.09, 67, 0.8f},  {0.11, 0.09, 67, 0.8f},  {0.22, 0.09, 67, 0.8f},
                              {0.33, 0.3, 72, 1.0f},  {0.66, 0.14, 76, 0.9f},  {0.82, 0.14, 79, 0.9f},
                              {0.98, 1.4, 84, 1.0f},  {0.98, 1.4, 76, 0.75f},  {0.98, 1.4, 79, 0.75f},
                              {0.98, 1.4, 72, 0.75f}, {0.98, 1.4, 60, 0.6f}};
        for (const Note& n : score)
            mix_note(out.samples, render_voice(Instrument::brass, n.midi, float(n.length), n.velocity, R), Instrument::brass,
                     float(n.length), R, out.at(n.at), 0.35f);
        // Rendered once and mixed twice, under the rise and under the chord. The two times repeat
        // those in the score and must move with them.
        const Buffer timpani = render_voice(Instrument::kick, 36, 0.3f, 1.0f, R);
        for (double at : {0.33, 0.98}) mix_into(out.samples, timpani, out.at(at), 0.5f);
        Reverb(R, 0.7f, 0.3f).add_to(out.samples, 0.35f);
    });
}

Sound banner_swoosh() {
    constexpr int R = full_rate;
    return make_one_shot("banner_swoosh", R, 0.6, 0.7f, 0.1f, [&](Sound& out, Noise& n) {
        // Both sweeps peak at 35% of 0.55 s, about 0.19 s. The second lies about an octave lower
        // and draws fresh noise from the same generator.
        add_whoosh(out, 0, 0.55f, 500, 4000, 1500, 1.0f, n);
        add_whoosh(out, 0, 0.55f, 250, 2000, 800, 0.5f, n);
    });
}

}  // namespace sl::sound
