/*
 * Drives one OpenAL source. start attaches a buffer, sends every parameter and plays; apply then
 * compares new parameters with sent_, the last ones sent, and passes on the differences. An empty
 * sent_ means the source's state is not known, so everything is sent.
 */
#include "platform/audio/al_voice.hpp"

#include <AL/al.h>

namespace sl {

// (1, 2, 3) becomes (1, 2, -3); the same flip converts back.
Vec3 to_al_space(Vec3 v) { return Vec3(v.x, v.y, -v.z); }

AlVoice::AlVoice() {
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    // On failure id_ stays 0, which valid() reports.
    if (alGetError() == AL_NO_ERROR) id_ = id;
}

AlVoice::~AlVoice() {
    if (!id_) return;
    alSourceStop(id_);
    alDeleteSources(1, &id_);
}

void AlVoice::start(ClipRef clip, unsigned buffer, double offset_seconds, const VoiceParams& p) {
    // OpenAL refuses to change the buffer of a playing source, so it is stopped first.
    alSourceStop(id_);
    alSourcei(id_, AL_BUFFER, static_cast<ALint>(buffer));
    clip_ = std::move(clip);
    // Makes the apply below send every value, whatever the last clip used.
    sent_.reset();
    apply(p);
    alSourcef(id_, AL_SEC_OFFSET, static_cast<float>(offset_seconds));
    alSourcePlay(id_);
}

void AlVoice::apply(const VoiceParams& p) {
    if (sent_ && *sent_ == p) return;
    const bool all = !sent_;
    const VoiceParams old = sent_.value_or(p);
    if (all || old.gain != p.gain) alSourcef(id_, AL_GAIN, p.gain);
    if (all || old.pitch != p.pitch) alSourcef(id_, AL_PITCH, p.pitch);
    if (all || old.loop != p.loop) alSourcei(id_, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    if (all || old.spatial != p.spatial) {
        // A plain source sits on the listener, so it is heard as recorded.
        alSourcei(id_, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
        alSourcef(id_, AL_ROLLOFF_FACTOR, p.spatial ? 1.0f : 0.0f);
        if (!p.spatial) alSource3f(id_, AL_POSITION, 0, 0, 0);
    }
    // A voice turning spatial sends its position even if unchanged, since the plain mode had put
    // the source at the origin.
    if (p.spatial && (all || !old.spatial || old.position != p.position)) {
        const Vec3 a = to_al_space(p.position);
        alSource3f(id_, AL_POSITION, a.x, a.y, a.z);
    }
    if (all || old.min_distance != p.min_distance) alSourcef(id_, AL_REFERENCE_DISTANCE, p.min_distance);
    if (all || old.max_distance != p.max_distance) alSourcef(id_, AL_MAX_DISTANCE, p.max_distance);
    sent_ = p;
}

bool AlVoice::finished() const {
    ALint state = AL_INITIAL;
    alGetSourcei(id_, AL_SOURCE_STATE, &state);
    // A source that has not been played is in the initial state and does not count as finished.
    return state == AL_STOPPED;
}

void AlVoice::release() {
    alSourceStop(id_);
    // Detached before the clip is let go: OpenAL will not delete a buffer still attached to a
    // source, and AlBufferCache may delete it once the clip is unused.
    alSourcei(id_, AL_BUFFER, 0);
    clip_.reset();
    sent_.reset();
}

}  // namespace sl
