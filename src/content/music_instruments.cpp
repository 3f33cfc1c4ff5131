/*
 * Synthesises single notes and drum hits, and mixes them into a longer buffer. Each instrument
 * runs oscillators or noise through filters and envelopes, one sample at a time. A pitched voice
 * is rendered at full sustain through its release time, and `mix_note` later cuts it to the note's
 * length and fades it, so one rendering also serves shorter notes. Drums have a fixed length and
 * are mixed whole.
 */
#include "content/music_instruments.hpp"

#include <algorithm>

namespace sl::sound {
namespace {

// Attack, then decay to the sustain level (the release is the player's).
class Ads {
public:
    // The attack lasts at least one sample, as `next` divides by it. `fall_` is the factor per
    // sample that brings the decay down to 1/e after `decay` seconds, which must be above zero.
    Ads(float attack, float decay, float sustain, int rate)
        : attack_(std::max<long>(1, static_cast<long>(attack * rate))), sustain_(sustain),
          fall_(std::exp(-1.0f / (decay * rate))) {}
    // Rises from 0 in a straight line, then falls from 1 towards the sustain level. With sustain
    // 0.7 it stands near 0.81 after one decay time (0.7 + 0.3 × 0.37). Call it once per sample,
    // since each call moves it on.
    float next() {
        if (n_ < attack_) return float(n_++) / float(attack_);
        return sustain_ + (1.0f - sustain_) * (d_ *= fall_);
    }

private:
    long attack_;
    float sustain_, fall_;
    float d_ = 1;
    long n_ = 0;
};

// The voice's samples: held for `held` seconds and on through the release.
Buffer voice_frames(Instrument i, float held, int rate) { return Buffer(frames_for(held + release_seconds(i), rate)); }

// Dark voices (low-passed well below the half rate's limit) are made at half
// the rate and brought up here.
Buffer brought_up(const Buffer& half, Instrument i, float held, int full_rate) {
    // Sized from the same held time as the half-rate voice, at the full rate, to receive its
    // upsampled sound.
    Buffer full = voice_frames(i, held, full_rate);
    add_upsampled2(full, half);
    return full;
}

// Pitch ratio of an interval: 1200 cents double the frequency, -1200 halve it, and 7 give about
// 1.004.
float cents(float c) { return std::pow(2.0f, c / 1200.0f); }

// Two saws a few cents apart, with a vibrato that sets in late, as a player's
// would: the body of the lead and of the brass.
class SawPair {
public:
    SawPair(float hz, float detune_cents, float vibrato_hz, float vibrato_depth, float vibrato_after, int rate)
        : hz_(hz), up_(cents(detune_cents)), down_(cents(-detune_cents)), vibrato_hz_(vibrato_hz),
          depth_(vibrato_depth), from_(frames_for(vibrato_after, rate)), ramp_(frames_for(vibrato_after + 0.05, rate)),
          rate_(rate) {}
    float next() {
        // No vibrato until `from_`, then a straight rise over `ramp_` frames. For a start at 0.15
        // s the rise takes 0.2 s, so full depth comes at 0.35 s. The added 0.05 keeps the divisor
        // above zero when vibrato starts at once.
        const float depth = n_ < from_ ? 0.0f : depth_ * std::min(1.0f, float(n_ - from_) / float(ramp_));
        ++n_;
        // Depth is a share of the frequency: 0.004 moves 440 Hz by about 1.8 Hz either way.
        const float f = hz_ * (1.0f + depth * vib_.sine(vibrato_hz_, rate_));
        return 0.5f * (a_.saw(f * up_, rate_) + b_.saw(f * down_, rate_));
    }

private:
    float hz_, up_, down_, vibrato_hz_, depth_;
    std::size_t from_, ramp_, n_ = 0;
    int rate_;
    Osc a_, b_, vib_;
};

Buffer bass(float hz, float held, float velocity, int full_rate) {
    const int rate = full_rate / 2;
    Ads env(0.003f, 0.25f, 0.7f, rate);
    Buffer out = voice_frames(Instrument::bass, held, rate);
    Osc saw, sub;
    Svf tone;
    Env bite(0, 0.08f, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Advances on each sample although the filter uses it on every 16th; moved inside the
        // condition, its decay would last 16 times as long. The other voices with a moving filter
        // do the same.
        const float b = bite.next();
        // Harder notes open the filter further: at full velocity it goes from 1600 Hz with `b` at
        // 1 down to 200 Hz with `b` at 0.
        if (i % 16 == 0) tone.set(200.0f + 1400.0f * velocity * b, 1.5f, rate);
        const float x = tone.low(saw.saw(hz, rate)) + 0.6f * sub.sine(hz, rate);
        // Clipped before the envelope, so the amount of distortion does not change as the note
        // fades.
        out[i] = velocity * env.next() * soft_clip(x, 1.5f);
    }
    return brought_up(out, Instrument::bass, held, full_rate);
}

Buffer lead(float hz, float held, float velocity, int rate) {
    Ads env(0.008f, 0.3f, 0.75f, rate);
    Buffer out = voice_frames(Instrument::lead, held, rate);
    SawPair saws(hz, 7, 5.5f, 0.004f, 0.15f, rate);
    Svf tone;
    Env bright(0, 0.25f, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float br = bright.next();
        if (i % 16 == 0) tone.set(1200.0f + 3000.0f * br, 1.2f, rate);
        out[i] = velocity * env.next() * tone.low(saws.next());
    }
    return out;
}

Buffer pluck(float hz, float held, float velocity, int rate) {
    Buffer out = voice_frames(Instrument::pluck, held, rate);
    Osc o;
    Svf tone;
    // `Env` takes no sustain level, unlike the `Ads` of the other pitched voices, so a longer held
    // time does not keep the pluck at a steady level.
    Env env(0.002f, 0.18f, rate), bright(0, 0.05f, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float br = bright.next();
        if (i % 16 == 0) tone.set(600.0f + 4000.0f * br, 1.0f, rate);
        out[i] = velocity * env.next() * tone.low(o.pulse(hz, rate, 0.25f));
    }
    return out;
}

Buffer pad(float hz, float held, float velocity, int full_rate) {
    const int rate = full_rate / 2;
    Ads env(0.25f, 1.0f, 0.85f, rate);
    Buffer out = voice_frames(Instrument::pad, held, rate);
    // The saws start a third of a cycle apart, so their jumps do not fall together at the start of
    // the note.
    Osc a(0.0), b(0.33), c(0.67), low;
    Svf tone(1400, 0.7f, rate);
    const float up = cents(10), down = cents(-10);
    for (float& v : out) {
        // Divided by three to keep the saws within the range of one; the triangle adds the octave
        // below.
        const float x = (a.saw(hz, rate) + b.saw(hz * up, rate) + c.saw(hz * down, rate)) / 3.0f +
                        0.4f * low.triangle(hz * 0.5f, rate);
        v = velocity * env.next() * tone.low(x);
    }
    return brought_up(out, Instrument::pad, held, full_rate);
}

Buffer brass(float hz, float held, float velocity, int rate) {
    Ads env(0.02f, 0.2f, 0.8f, rate);
    Buffer out = voice_frames(Instrument::brass, held, rate);
    SawPair saws(hz, 5, 5.0f, 0.005f, 0.25f, rate);
    Svf tone;
    Env blare(0.04f, 0.15f, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The lip buzz opens up quickly and settles a little.
        const float open = (0.6f + 0.4f * blare.next()) * std::min(1.0f, float(i) / (0.04f * rate));
        if (i % 16 == 0) tone.set(300.0f + 2500.0f * velocity * open, 0.9f, rate);
        out[i] = velocity * env.next() * tone.low(saws.next());
    }
    return out;
}

Buffer kick(float velocity, int rate) {
    Buffer out(frames_for(0.35, rate));
    Osc o;
    Sweep drop(150, 45, 0.06f, rate);
    Env body(0.001f, 0.16f, rate), click_env(0.0003f, 0.003f, rate);
    // A fixed seed makes the click the same on every rendering; the snare and the hats seed their
    // noise likewise.
    Noise n(seed_of("kick"));
    OnePole click(3000, rate);
    for (float& v : out)
        v = velocity * (body.next() * o.sine(drop.next(), rate) + 0.3f * click_env.next() * click.high(n.next()));
    return out;
}

Buffer snare(float velocity, int rate) {
    Buffer out(frames_for(0.3, rate));
    Osc o;
    Noise n(seed_of("snare"));
    Svf body(1800, 0.8f, rate);
    OnePole rattle(5000, rate);
    Env tone_env(0.001f, 0.05f, rate), body_env(0.001f, 0.09f, rate), rattle_env(0.001f, 0.05f, rate);
    for (float& v : out) {
        // Drawn once per sample and fed to both filters, so body and rattle are two bands of the
        // same noise.
        const float white = n.next();
        v = velocity * (0.5f * tone_env.next() * o.sine(190, rate) + body_env.next() * body.band(white) +
                        0.4f * rattle_env.next() * rattle.high(white));
    }
    return out;
}

Buffer hat(float velocity, float tau, int rate) {
    // The length follows the decay: 0.125 s for the closed hat and 0.6 s for the open one.
    Buffer out(frames_for(tau * 5, rate));
    Noise n(seed_of("hat"));
    // Kept below half the sample rate: at 22050 Hz the cap is 8820 and 6500 stands, at 11025 Hz it
    // drops to 4410.
    Svf metal(std::min(6500.0f, 0.4f * rate), 0.7f, rate);
    Env env(0.0005f, tau, rate);
    for (float& v : out) v = velocity * 0.6f * env.next() * metal.high(n.next());
    return out;
}

}  // namespace

bool is_drum(Instrument i) {
    return i == Instrument::kick || i == Instrument::snare || i == Instrument::hat || i == Instrument::open_hat;
}

// Used both when a voice is rendered and when it is mixed, so the extra sound made for the fade
// matches the fade's length.
float release_seconds(Instrument i) {
    switch (i) {
        case Instrument::bass: return 0.03f;
        case Instrument::lead: return 0.08f;
        case Instrument::pluck: return 0.08f;
        case Instrument::pad: return 0.4f;
        case Instrument::brass: return 0.1f;
        default: return 0;  // drums ring out by themselves
    }
}

// Plays the voice at level `gain` for the note's own time, then fades it out. A bass voice
// rendered for 1 s and played for 0.25 s sounds for 0.25 s plus a fade of 0.03 s.
void mix_note(Buffer& dst, const Buffer& voice, Instrument instrument, float seconds, int rate, std::size_t at,
              float gain, bool wrap) {
    if (is_drum(instrument)) return mix_into(dst, voice, at, gain, wrap);
    // Both lengths are limited by what the voice holds, so a note longer than its voice ends early
    // instead of reading past the end.
    const std::size_t held = std::min(voice.size(), frames_for(seconds, rate));
    const std::size_t release = std::min(voice.size() - held, frames_for(release_seconds(instrument), rate));
    mix_into(dst, std::span(voice).first(held), at, gain, wrap);
    // A copy, because the voice itself is shared by other notes and must stay unfaded.
    Buffer tail(voice.begin() + static_cast<std::ptrdiff_t>(held),
                voice.begin() + static_cast<std::ptrdiff_t>(held + release));
    // The last sample is multiplied by exactly 0, so the note ends without a click.
    for (std::size_t i = 0; i < release; ++i) tail[i] *= 1.0f - float(i + 1) / float(release);
    mix_into(dst, tail, at + held, gain, wrap);
}

// Drums ignore `midi` and `seconds`, so one rendering per velocity covers all their notes.
Buffer render_voice(Instrument instrument, int midi, float seconds, float velocity, int rate) {
    const float hz = midi_hz(midi);
    switch (instrument) {
        case Instrument::bass: return bass(hz, seconds, velocity, rate);
        case Instrument::lead: return lead(hz, seconds, velocity, rate);
        case Instrument::pluck: return pluck(hz, seconds, velocity, rate);
        case Instrument::pad: return pad(hz, seconds, velocity, rate);
        case Instrument::brass: return brass(hz, seconds, velocity, rate);
        case Instrument::kick: return kick(velocity, rate);
        case Instrument::snare: return snare(velocity, rate);
        case Instrument::hat: return hat(velocity, 0.025f, rate);
        case Instrument::open_hat: return hat(velocity, 0.12f, rate);
    }
    return {};
}

}  // namespace sl::sound
