// Weapon shots and impacts of the five kinds, and the shock on a car.
#include "content/sound_effects.hpp"
#include "content/sound_layers.hpp"

namespace sl::sound {
namespace {


// A falling low thump, the weight under many hits.
void add_thump(Sound& out, float from, float to, float tau, float gain) {
    const int R = out.rate;
    Osc o;
    // The pitch takes two time constants to fall, so most of the drop is heard while the thump is
    // still loud. Equal from and to give a steady pitch, as in shot_plasma.
    Sweep drop(from, to, 2 * tau, R);
    Env env(0.002f, tau, R);
    // After eight time constants an exponential decay is down to about 0.0003, so stopping there
    // leaves no audible step. The clip's size caps the length, which keeps the index in range for
    // a long tau.
    const std::size_t len = std::min(out.size(), frames_for(tau * 8, R));
    for (std::size_t i = 0; i < len; ++i) out[i] += gain * env.next() * o.sine(drop.next(), R);
}

}  // namespace

Sound shot_fire_gun() {
    constexpr int R = full_rate;
    // The gun's sound object lives 1 s.
    return make_one_shot("shot_fire_gun", R, 0.45, 0.95f, 0.08f, [&](Sound& out, Noise& n) {
        // Three layers overlap in time: a 15 ms crack above 1 kHz, a 50 ms body around 180 Hz and
        // a 120 ms room tail below 2 kHz.
        OnePole crack(1000, R), room(2000, R);
        Svf body(180, 1.2f, R);
        Env crack_env(0.0003f, 0.015f, R), body_env(0.001f, 0.05f, R), room_env(0.01f, 0.12f, R);
        for (float& v : out) {
            // One noise value feeds all three filters, so the layers are parts of a single bang
            // rather than three separate noises.
            const float white = n.next();
            v = crack_env.next() * crack.high(white) + 2.0f * body_env.next() * body.band(white) +
                0.8f * room_env.next() * room.low(white);
        }
        // The loop above assigns each sample instead of adding to it, so the thump and the metal
        // must come after it or they would be overwritten.
        add_thump(out, 150, 60, 0.04f, 0.8f);
        add_metal(out, frames_for(0.02, R), {2600, 3900}, 0.015f, 0.2f, n);  // the action
        // Clips the finished mix, so the layers squash each other as one sound. It has to stay
        // last, before make_one_shot sets the peak.
        for (float& v : out) v = soft_clip(v, 2.0f);
    });
}

Sound shot_plasma() {
    constexpr int R = full_rate;
    return make_one_shot("shot_plasma", R, 0.7, 0.9f, 0.1f, [&](Sound& out, Noise& n) {
        Osc o, wobble;
        Sweep fall(1800, 180, 0.35f, R);
        Env env(0.003f, 0.18f, R), sizzle_env(0.001f, 0.08f, R);
        Svf tone, sizzle(3200, 1.0f, R);
        for (std::size_t i = 0; i < out.size(); ++i) {
            // Sample 0 passes this test, which gives the default-constructed filter its first
            // setting before it is used. After that the cutoff moves only every 32 samples, on its
            // way from 6000 to 800 Hz in 0.4 s.
            if (i % 32 == 0) tone.set(glide(float(i) / R, 6000, 800, 0.4f), 3.0f, R);
            // The wobble is a share of the current pitch: 15% is 270 Hz either way at 1800 Hz but
            // only 27 Hz at 180 Hz.
            const float f = fall.next() * (1.0f + 0.15f * wobble.sine(35, R));
            out[i] = env.next() * tone.low(o.saw(f, R)) + 0.5f * sizzle_env.next() * sizzle.band(n.next());
        }
        add_thump(out, 90, 90, 0.15f, 0.6f);
        // Comes last so that the thump is repeated too, 90 ms later.
        Echo(frames_for(0.09, R), 0.35f, 0.4f).add_to(out.samples, 0.35f);
    });
}

Sound shot_laser() {
    constexpr int R = full_rate;
    return make_one_shot("shot_laser", R, 0.6, 0.85f, 0.1f, [&](Sound& out, Noise&) {
        Osc a, b, vibrato;
        Sweep fall(3200, 500, 0.22f, R);
        Env env(0.001f, 0.09f, R);
        OnePole tone(7000, R);
        for (float& v : out) {
            const float f = fall.next() * (1.0f + 0.03f * vibrato.sine(40, R));
            // The second pulse runs 1.2% sharp, so the pair beats. The beat slows as the pitch
            // falls, from about 38 Hz at 3200 Hz to 6 Hz at 500 Hz.
            v = env.next() * tone.low(a.pulse(f, R, 0.35f) + b.pulse(f * 1.012f, R, 0.5f));
        }
        Echo(frames_for(0.07, R), 0.4f, 0.3f).add_to(out.samples, 0.4f);
    });
}

Sound shot_missile() {
    constexpr int R = half_rate;
    return make_one_shot("shot_missile", R, 1.5, 0.92f, 0.3f, [&](Sound& out, Noise& n) {
        Svf jet;
        OnePole crack(2000, R), rumble(300, R), pops(3000, R);
        Osc whistle;
        Sweep doppler(1300, 700, 1.2f, R);
        Env crack_env(0.0005f, 0.02f, R), burn_env(0.04f, 0.9f, R);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = float(i) / R;
            if (i % 32 == 0) jet.set(glide(t, 700, 2200, 1.2f), 0.9f, R);
            const float white = n.next();
            // The straight ramp brings the burn to zero exactly at the end of the clip. The 1.5 is
            // the clip's length in seconds: in a longer clip the factor would turn negative and
            // the burn would grow again, inverted.
            const float burn = burn_env.next() * (1.0f - t / 1.5f);
            // A rare single-sample spike, with a chance of about 0.0006 per sample. The second
            // draw happens only on a pop, so changing the threshold shifts all the noise that
            // follows.
            const float pop = n.uniform() > 0.9994f ? n.next() * 3.0f : 0.0f;
            out[i] = 0.6f * crack_env.next() * crack.high(white) +
                     burn * (1.3f * jet.band(white) + 3.0f * rumble.low(white) + 0.12f * whistle.sine(doppler.next(), R) +
                             0.3f * pops.high(pop));
        }
        add_thump(out, 80, 50, 0.08f, 1.0f);
    });
}

Sound shot_shocker() {
    constexpr int R = full_rate;
    return make_one_shot("shot_shocker", R, 1.1, 0.9f, 0.15f, [&](Sound& out, Noise& n) {
        Arcs a;
        // A charge of 0.12 s makes the whine climb for 0.12 s and end at 0.18 s, over the first
        // arcs.
        a.buzz_hz = 120, a.buzz = 0.5f, a.crackle = 0.9f, a.arcs_per_second = 45, a.tau = 0.35f, a.charge = 0.12f;
        add_arcs(out, 0, out.size(), a, n);
        add_thump(out, 110, 110, 0.06f, 0.6f);
    });
}

Sound impact_fire_gun() {
    constexpr int R = full_rate;
    return make_one_shot("impact_fire_gun", R, 0.4, 0.85f, 0.08f, [&](Sound& out, Noise& n) {
        OnePole click(3000, R);
        Osc ricochet;
        Sweep fall(3000, 1800, 0.25f, R);
        Env click_env(0.0003f, 0.004f, R), ricochet_env(0.02f, 0.1f, R);
        // The ricochet swells in over 20 ms, by which time the 4 ms click has mostly gone, so the
        // two are heard one after the other.
        for (float& v : out)
            v = click_env.next() * click.high(n.next()) + 0.12f * ricochet_env.next() * ricochet.sine(fall.next(), R);
        add_metal(out, 0, {2200, 3700, 5100}, 0.08f, 0.7f, n);
        add_thump(out, 120, 90, 0.03f, 0.4f);
    });
}

Sound impact_plasma() {
    constexpr int R = full_rate;
    return make_one_shot("impact_plasma", R, 0.8, 0.9f, 0.15f, [&](Sound& out, Noise& n) {
        Svf sizzle(1500, 0.8f, R);
        OnePole hiss(4000, R);
        Osc bubble, wobble;
        Env depth(0, 0.2f, R), sizzle_env(0.001f, 0.12f, R), bubble_env(0.002f, 0.2f, R), hiss_env(0.02f, 0.25f, R);
        for (float& v : out) {
            const float white = n.next();
            // The wobble's depth decays along with the sound: the pitch first swings between about
            // 150 and 450 Hz, then settles at 300 Hz.
            const float f = 300.0f * (1.0f + 0.5f * depth.next() * wobble.sine(40, R));
            v = sizzle_env.next() * sizzle.band(white) + 0.5f * bubble_env.next() * bubble.sine(f, R) +
                0.2f * hiss_env.next() * hiss.high(white);
        }
        add_thump(out, 70, 45, 0.1f, 0.8f);
    });
}

Sound impact_laser() {
    constexpr int R = full_rate;
    return make_one_shot("impact_laser", R, 0.6, 0.8f, 0.15f, [&](Sound& out, Noise& n) {
        OnePole burn(3000, R), flicker(100, R);
        Osc sear;
        Sweep fall(5000, 2500, 0.1f, R);
        Env burn_env(0.001f, 0.2f, R), sear_env(0.001f, 0.05f, R);
        for (float& v : out) {
            // Noise low-passed at 100 Hz is slow but very small, so it is scaled by 12, made
            // positive and capped at 1. The burn's level then wanders between 0.3 and 1.3 of its
            // envelope. The burn draws its own noise value, separate from this one.
            const float f = std::min(1.0f, std::fabs(flicker.low(n.next())) * 12.0f);
            v = 0.6f * burn_env.next() * (0.3f + f) * burn.high(n.next()) + 0.15f * sear_env.next() * sear.sine(fall.next(), R);
        }
        add_metal(out, 0, {1800, 2900}, 0.06f, 0.3f, n);
    });
}

Sound impact_missile() {
    constexpr int R = half_rate;
    return make_one_shot("impact_missile", R, 1.6, 0.95f, 0.3f, [&](Sound& out, Noise& n) {
        Blast b;
        // Fields not set here keep the Blast defaults, such as sub_gain 1.0 and crackle 0.15. The
        // debris starts by 1.0 s, which leaves 0.6 s of the clip for it to ring.
        b.sub_from = 70, b.sub_to = 33, b.sub_tau = 0.3f;
        b.body_tau = 0.4f;
        b.cutoff_from = 3500, b.cutoff_to = 300, b.sweep = 1.0f;
        b.crack = 0.7f;
        b.debris = 8, b.debris_from = 0.1f, b.debris_to = 1.0f;
        add_blast(out, b, n);
    });
}

Sound impact_shocker() {
    constexpr int R = full_rate;
    return make_one_shot("impact_shocker", R, 1.0, 0.9f, 0.2f, [&](Sound& out, Noise& n) {
        Arcs a;
        // At 60 arcs per second a new one comes about every 17 ms, while an arc lasts 22 ms on
        // average, so the crackle is often unbroken. With charge left at 0 there is no whine.
        a.buzz_hz = 90, a.buzz = 0.6f, a.crackle = 1.0f, a.arcs_per_second = 60, a.tau = 0.3f;
        add_arcs(out, 0, out.size(), a, n);
        add_thump(out, 100, 60, 0.05f, 0.7f);
    });
}

Sound shock_zap() {
    constexpr int R = half_rate;
    return make_one_shot("shock_zap", R, 2.5, 0.85f, 0.4f, [&](Sound& out, Noise& n) {
        Arcs a;
        a.buzz_hz = 100, a.buzz = 0.55f, a.crackle = 0.8f, a.arcs_per_second = 35, a.tau = 1.2f;
        add_arcs(out, 0, out.size(), a, n);
        // The second harmonic, 100 Hz, matches the arcs' buzz_hz. The tone does not decay, so it
        // holds on while the arcs fade, up to the clip's end.
        add_tone(out, 0, 50, 2.5f, {1, 0.5f}, 0.2f, 0.05f);  // the hum of the charged body
    });
}

}  // namespace sl::sound
