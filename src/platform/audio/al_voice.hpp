#pragma once
#include <optional>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/math.hpp"

namespace sl {

// What a voice is told each frame.
struct VoiceParams {
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    bool spatial = false;
    Vec3 position{0, 0, 0};  // world, used when spatial
    float min_distance = 1;
    float max_distance = 500;
    bool operator==(const VoiceParams&) const = default;
};

// One OpenAL source: plays a clip's buffer, receives parameters (only the
// changed ones reach the device).
class AlVoice {
public:
    AlVoice();  // check valid() after
    ~AlVoice();
    AlVoice(const AlVoice&) = delete;
    AlVoice& operator=(const AlVoice&) = delete;

    bool valid() const { return id_ != 0; }
    const ClipRef& clip() const { return clip_; }

    void start(ClipRef clip, unsigned buffer, double offset_seconds, const VoiceParams& p);
    void apply(const VoiceParams& p);
    bool finished() const;  // played to the end
    void release();         // silent, no clip

private:
    unsigned id_ = 0;
    ClipRef clip_;
    std::optional<VoiceParams> sent_;
};

// Our world is left-handed (z forward); OpenAL's is right-handed.
Vec3 to_al_space(Vec3 v);

}  // namespace sl
