#pragma once
// Layers that several sounds share: the engine's firing, blasts, electric
// arcs, struck metal and bells, noise sweeps and plain tones.
#include <initializer_list>

#include "content/sound_dsp.hpp"

namespace sl::sound {

// A finished one-shot clip: `build` lays its layers (given the clip and a
// noise source seeded by the clip's name), then the edges are faded and the
// peak set.
template <class F>
Sound make_one_shot(std::string_view name, int rate, double seconds, float peak, float fade_out, F&& build) {
    Sound out(rate, seconds);
    Noise n(seed_of(name));
    build(out, n);
    finish_one_shot(out, peak, fade_out);
    return out;
}

// Engine firing pulses through exhaust resonances. `firing_hz` holds the
// firing rate for every output sample; `noise` is read round and round, so
// a periodic table gives a periodic sound.
void add_engine(Sound& out, const Buffer& firing_hz, const Buffer& noise, float gain);

// A table of white noise.
Buffer noise_table(std::size_t frames, Noise& n);

// An explosion: thump, cracking front, rumbling body, flying debris, crackle.
struct Blast {
    float sub_from = 70, sub_to = 32, sub_tau = 0.3f, sub_gain = 1.0f;
    float body_tau = 0.5f, body_gain = 0.8f;
    float cutoff_from = 3000, cutoff_to = 250, sweep = 1.0f;
    float crack = 0.6f;
    int debris = 12;
    float debris_from = 0.15f, debris_to = 1.5f, debris_gain = 0.25f;
    float crackle = 0.15f;
};
void add_blast(Sound& out, const Blast& b, Noise& n);

// Electric discharge: a mains-like buzz, flickering, with arcs cracking.
struct Arcs {
    float buzz_hz = 100, buzz = 0.5f;
    float crackle = 0.7f, arcs_per_second = 30;
    float tau = 0;           // overall decay; 0 keeps the level
    float charge = 0;        // seconds of rising whine at the start
};
void add_arcs(Sound& out, std::size_t at, std::size_t frames, const Arcs& a, Noise& n);

// A struck metal object: a noise tap into inharmonic resonances.
void add_metal(Sound& out, std::size_t at, std::initializer_list<float> partials_hz, float tau, float gain, Noise& n);

// A bell or chime at `hz` (inharmonic partials, the high ones die first).
void add_bell(Sound& out, std::size_t at, float hz, float tau, float gain);

// Band-passed noise whose centre rises from `from` to `peak`, then falls
// to `to`; the loudness follows the rise and fall.
void add_whoosh(Sound& out, std::size_t at, float seconds, float from, float peak, float to, float gain, Noise& n);

// A steady tone with soft edges and a few harmonics (amplitudes of 1f, 2f, 3f...).
void add_tone(Sound& out, std::size_t at, float hz, float seconds, std::initializer_list<float> harmonics, float gain,
              float edge = 0.005f);

}  // namespace sl::sound
