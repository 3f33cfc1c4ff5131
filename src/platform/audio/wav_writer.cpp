/*
 * Builds the whole WAV file in memory, a 44-byte header followed by the samples, and writes it in
 * one go. The put helpers emit the lowest byte first whatever the machine's own order, as RIFF
 * requires.
 */
#include "platform/audio/wav_writer.hpp"

#include <cstdint>
#include <fstream>

namespace sl {
namespace {
void put_u32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put_u16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
}  // namespace

bool write_wav(const AudioClip& clip, const std::filesystem::path& path, std::string& error) {
    const std::vector<std::int16_t> pcm = clip.to_pcm16();
    const auto data_bytes = static_cast<std::uint32_t>(pcm.size() * 2);
    const auto rate = static_cast<std::uint32_t>(clip.sample_rate());
    std::string bytes;
    bytes.reserve(44 + data_bytes);
    bytes += "RIFF";
    // Counts the bytes after this field: 36 of header plus the samples. 100 samples make 200 data
    // bytes, so 236 here and a file of 244.
    put_u32(bytes, 36 + data_bytes);
    bytes += "WAVEfmt ";
    put_u32(bytes, 16);        // format chunk size
    put_u16(bytes, 1);         // PCM
    put_u16(bytes, 1);         // mono
    put_u32(bytes, rate);
    put_u32(bytes, rate * 2);  // bytes per second
    put_u16(bytes, 2);         // bytes per frame
    put_u16(bytes, 16);        // bits per sample
    bytes += "data";
    put_u32(bytes, data_bytes);
    for (std::int16_t s : pcm) put_u16(bytes, static_cast<std::uint16_t>(s));

    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        error = "cannot write \"" + path.string() + "\"";
        return false;
    }
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a full disk shows in the check below; left to the
    // destructor, that failure would be lost.
    f.close();
    if (!f) {
        error = "writing \"" + path.string() + "\" failed";
        return false;
    }
    return true;
}

}  // namespace sl
