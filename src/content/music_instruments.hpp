#pragma once
// The voices the music (and the fanfare) is played with.
#include "content/sound_dsp.hpp"

namespace sl::sound {

enum class Instrument { bass, lead, pluck, pad, brass, kick, snare, hat, open_hat };

bool is_drum(Instrument i);

// A note held for `seconds` and sounding on, unreleased, for its release
// time; drums ignore the length. The same arguments give the same samples,
// and a longer voice starts with the samples of a shorter one, so one voice
// serves every length of its note.
Buffer render_voice(Instrument instrument, int midi, float seconds, float velocity, int rate);
float release_seconds(Instrument instrument);
// Adds a note into `dst` at `at`: the first `seconds` of its voice, then the
// release fading it out (with `wrap`, what runs past the end goes on at the start).
void mix_note(Buffer& dst, const Buffer& voice, Instrument instrument, float seconds, int rate, std::size_t at,
              float gain, bool wrap = false);

}  // namespace sl::sound
