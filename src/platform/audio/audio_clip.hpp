#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sl {

// A mono sound, immutable once made. Short effects keep float samples;
// long ones (music) keep 16-bit samples to save memory.
class AudioClip {
public:
    static std::shared_ptr<const AudioClip> from_float(std::string name, int sample_rate, std::vector<float> samples);
    static std::shared_ptr<const AudioClip> from_int16(std::string name, int sample_rate,
                                                       std::vector<std::int16_t> samples);
    // `frames` of silence that holds no samples: a clip's stand-in where
    // nothing is heard (headless runs), as long as the clip itself.
    static std::shared_ptr<const AudioClip> silent(std::string name, int sample_rate, std::size_t frames);

    const std::string& name() const { return name_; }
    int sample_rate() const { return sample_rate_; }
    std::size_t frames() const { return frames_; }
    double duration() const { return sample_rate_ > 0 ? double(frames()) / sample_rate_ : 0.0; }
    bool is_int16() const { return !pcm_.empty(); }

    float sample(std::size_t i) const;  // in [-1, 1]
    float peak() const;
    // The samples as 16-bit PCM (rounded, clamped), for devices and files.
    std::vector<std::int16_t> to_pcm16() const;

    bool operator==(const AudioClip& o) const;

    // Use from_float / from_int16; public only for make_shared.
    struct Key {};
    AudioClip(Key, std::string name, int sample_rate, std::vector<float> f, std::vector<std::int16_t> pcm,
              std::size_t silent_frames = 0);

private:
    std::string name_;
    int sample_rate_;
    std::vector<float> float_;
    std::vector<std::int16_t> pcm_;
    std::size_t frames_;
};

// How clips are handed to sources: shared, never copied.
using ClipRef = std::shared_ptr<const AudioClip>;

// Float samples to 16-bit PCM, rounded and clamped (NaN reads as 0).
std::int16_t to_pcm16(float s);
std::vector<std::int16_t> to_pcm16(const std::vector<float>& samples);

}  // namespace sl
