/*
 * Maps each clip to one OpenAL buffer, so voices playing the same clip share a single upload.
 * Buffers stay until drop_unused or the destructor deletes them, which needs a current context.
 */
#include "platform/audio/al_buffer_cache.hpp"

#include <AL/al.h>

namespace sl {

AlBufferCache::~AlBufferCache() {
    for (auto& [clip, e] : buffers_) alDeleteBuffers(1, &e.buffer);
}

unsigned AlBufferCache::get(const ClipRef& clip, std::string& error) {
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.buffer;
    // Clears an error left by earlier calls, so the check below judges this one alone.
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    if (alGetError() != AL_NO_ERROR) {
        error = "cannot make a buffer for clip \"" + clip->name() + "\"";
        return 0;
    }
    const std::vector<std::int16_t> pcm = clip->to_pcm16();
    alBufferData(b, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                 clip->sample_rate());
    // Nothing is cached on failure, so the next get tries the upload again.
    if (const ALenum err = alGetError(); err != AL_NO_ERROR) {
        alDeleteBuffers(1, &b);
        error = "cannot upload clip \"" + clip->name() + "\" (AL error " + std::to_string(err) + ")";
        return 0;
    }
    // The entry holds the clip too: its address is the key and cannot be reused by another clip
    // meanwhile.
    buffers_[clip.get()] = Entry{clip, b};
    return b;
}

void AlBufferCache::drop_unused() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        // A count of 1 is the entry's own reference. An AlVoice keeps its clip while using the
        // buffer, which raises the count.
        if (it->second.clip.use_count() == 1) {
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sl
