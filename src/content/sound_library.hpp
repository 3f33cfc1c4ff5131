#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace sl {

// Every sound of the game, synthesised once (deterministically) and shared
// by name: SoundLibrary::get("engine_loop").
class SoundLibrary {
public:
    struct Entry {
        std::string_view name;
        bool loop;  // joins its end to its start (play with loop on)
    };
    // The one list of the game's sound names.
    static const std::vector<Entry>& catalogue();

    // The game's library, built on first use; callers during the build wait
    // for it (start-up builds it on a thread of its own while the window opens).
    static const SoundLibrary& shared();
    // Before the first shared(): the shared library holds silent clips of the
    // real clips' lengths, made in no time (a run where nothing is heard).
    static void share_silent_clips();
    // The shared library's clip; nullptr and a log line for an unknown name.
    static ClipRef get(std::string_view name);

    enum class Clips { synthesised, silent };
    explicit SoundLibrary(Clips clips = Clips::synthesised);  // builds every clip, in parallel
    ClipRef find(std::string_view name) const;
    const std::vector<ClipRef>& clips() const { return clips_; }

private:
    std::vector<ClipRef> clips_;  // in catalogue order
};

// Writes every clip as a 16-bit PCM WAV file <dir>/<name>.wav, making the
// folder if needed. False, with a log line, when something cannot be written.
bool export_sounds(const std::string& dir);

}  // namespace sl
