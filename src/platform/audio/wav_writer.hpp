#pragma once
#include <filesystem>
#include <string>

#include "platform/audio/audio_clip.hpp"

namespace sl {

// Writes a clip as a mono 16-bit PCM WAV file; false and `error` on failure.
bool write_wav(const AudioClip& clip, const std::filesystem::path& path, std::string& error);

}  // namespace sl
