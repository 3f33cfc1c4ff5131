/*
 * Turns a song into one looping buffer in passes. `render` fixes the length of a step, lists the
 * notes through `place`, finds the longest use of each voice, mixes the notes and then adds echo,
 * room and level. The order matters: `place` and `seconds` need the step length, and `longest_`
 * must be complete before the first call of `voice`, because a stored voice is not rendered again.
 */
#include "content/music_composer.hpp"

#include <algorithm>

#include "platform/core/log.hpp"

namespace sl::sound {

// Renders on first use. The reference stays valid while other voices are added, since a map does
// not move its elements.
const Buffer& MusicComposer::voice(const VoiceKey& v) {
    auto it = voices_.find(v);
    if (it == voices_.end()) {
        const auto [instrument, midi, velocity] = v;
        it = voices_.emplace(v, render_voice(instrument, midi, seconds(longest_[v]), velocity, rate_)).first;
    }
    return it->second;
}

std::vector<MusicComposer::Placed> MusicComposer::place(const Song& song) {
    std::vector<Placed> out;
    int bar = 0;
    for (const Section& section : song.sections) {
        const int section_steps = section.bars * 16;
        for (const Track& track : section.tracks) {
            std::string error;
            const bool drum = is_drum(track.instrument);
            const Pattern p = parse_pattern(track.pattern, drum, error);
            if (p.steps > 0 && section_steps % p.steps != 0)
                error = "a pattern of " + std::to_string(p.steps) + " steps does not fill " +
                        std::to_string(section.bars) + " bars";
            if (!error.empty()) Log::error("music \"" + song.name + "\": " + error);
            if (p.steps <= 0) continue;
            // Repeats the pattern through the section: 16 steps in 2 bars start at 0 and 16.
            for (int start = 0; start < section_steps; start += p.steps)
                for (const NoteEvent& e : p.notes) {
                    const int step = start + e.step;
                    if (step >= section_steps) break;
                    // Drums have one voice whatever their step length.
                    const VoiceKey voice{track.instrument, drum ? 0 : e.midi, e.velocity};
                    const int steps = drum ? 0 : e.length;
                    // Step 5 of bar 2 is step 37 of the song; at 2205 frames a step it starts at
                    // frame 81585.
                    out.push_back({voice, steps, (static_cast<std::size_t>(bar) * 16 + step) * step_frames_, track.gain,
                                   track.echo});
                }
        }
        bar += section.bars;
    }
    return out;
}

Buffer MusicComposer::render(const Song& song) {
    // Sixteenths fall on whole samples at the tempos we use (150 and 105 at 22050 Hz).
    step_frames_ = static_cast<std::size_t>(rate_ * 60 / (song.bpm * 4));
    longest_.clear();
    voices_.clear();
    int total_bars = 0;
    for (const Section& s : song.sections) total_bars += s.bars;
    const std::size_t length = static_cast<std::size_t>(total_bars) * 16 * step_frames_;
    // Nothing to play, and the passes below need samples to work on.
    if (length == 0) return {};

    const std::vector<Placed> notes = place(song);
    for (const Placed& n : notes) longest_[n.voice] = std::max(longest_[n.voice], n.steps);
    // Notes with echo are gathered apart, so the echo hears them alone.
    Buffer dry(length), wet(length);
    for (const Placed& n : notes)
        mix_note(n.echo ? wet : dry, voice(n.voice), std::get<0>(n.voice), seconds(n.steps), rate_, n.at, n.gain, true);

    const std::size_t warmup = std::min(length, frames_for(4.0, rate_));
    // Echo and room hear the end of the loop first, so their tails run on into the start.
    Echo echo(song.echo_steps * step_frames_, song.echo_feedback, 0.45f);
    echo.prime(wet.data() + (length - warmup), warmup);
    echo.mix(wet.data(), wet.data(), length, song.echo_wet);
    for (std::size_t i = 0; i < length; ++i) dry[i] += wet[i];
    wet = Buffer();
    // The room is dark, so it listens at half the rate.
    const Buffer low = downsample2(dry);
    Buffer room(low.size());
    Reverb reverb(rate_ / 2, 0.75f, 0.35f);
    // Half the rate, so half the frames: 88200 at 22050 Hz become 44100 here.
    reverb.prime(low.data() + (low.size() - warmup / 2), warmup / 2);
    reverb.mix(low.data(), room.data(), low.size(), song.reverb_wet);
    add_upsampled2(dry, room);
    // Comes before the clipping, so that the curve meets the same peak level whatever the song's
    // loudness.
    normalise(dry, 1.0f);
    for (float& v : dry) v = soft_clip(v, 1.2f);  // rounds off the odd drum peak
    return dry;
}

}  // namespace sl::sound
