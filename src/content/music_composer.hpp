#pragma once
#include <map>
#include <tuple>

#include "content/music_score.hpp"

namespace sl::sound {

// Plays a song into a seamless loop: every note is rendered once and laid
// wherever it sounds; tails past the end ring on at the start, and the echo
// and reverb run as if the loop had been playing already.
class MusicComposer {
public:
    explicit MusicComposer(int rate) : rate_(rate) {}
    // Bad patterns are logged with the song's name and left out.
    Buffer render(const Song& song);

private:
    using VoiceKey = std::tuple<Instrument, int, float>;  // instrument, midi, velocity
    struct Placed {
        VoiceKey voice;
        int steps;
        std::size_t at;
        float gain;
        bool echo;
    };
    // Every note of the song where it sounds; bad patterns are logged.
    std::vector<Placed> place(const Song& song);
    const Buffer& voice(const VoiceKey& v);
    float seconds(int steps) const { return float(steps * step_frames_) / rate_; }

    int rate_;
    std::size_t step_frames_ = 0;
    std::map<VoiceKey, int> longest_;    // steps, over the song
    std::map<VoiceKey, Buffer> voices_;  // rendered once, at the longest
};

}  // namespace sl::sound
