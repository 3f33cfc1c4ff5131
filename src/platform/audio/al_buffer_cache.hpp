#pragma once
#include <string>
#include <unordered_map>

#include "platform/audio/audio_clip.hpp"

namespace sl {

// The OpenAL buffer of each clip, uploaded on first use.
class AlBufferCache {
public:
    AlBufferCache() = default;
    ~AlBufferCache();
    AlBufferCache(const AlBufferCache&) = delete;
    AlBufferCache& operator=(const AlBufferCache&) = delete;

    // 0 (and `error` filled) when the clip cannot be uploaded.
    unsigned get(const ClipRef& clip, std::string& error);
    // Frees the buffers of clips that nothing but this cache holds any more.
    void drop_unused();
    std::size_t size() const { return buffers_.size(); }

private:
    struct Entry {
        ClipRef clip;
        unsigned buffer = 0;
    };
    std::unordered_map<const AudioClip*, Entry> buffers_;
};

}  // namespace sl
