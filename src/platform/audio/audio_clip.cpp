/*
 * Holds mono sound as float samples, as 16-bit samples or as a bare length of silence, and
 * converts between the sample forms. The factories fill at most one of the two vectors, and the
 * readers choose their path by which one has content. A clip with neither reads as zeros for its
 * frames.
 */
#include "platform/audio/audio_clip.hpp"

#include <algorithm>
#include <cmath>

namespace sl {

std::int16_t to_pcm16(float s) {
    // The test s == s fails only for NaN, which clamp would let through to the cast.
    const float c = std::clamp(s == s ? s : 0.0f, -1.0f, 1.0f) * 32767.0f;  // NaN reads as 0
    // The cast cuts toward zero, so half is added away from zero first: 0.5 gives 16383.5, then
    // 16384. Full scale gives 32767.5, cut to 32767, which still fits.
    return static_cast<std::int16_t>(c + std::copysign(0.5f, c));          // rounded half away from zero
}

std::vector<std::int16_t> to_pcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) out[i] = to_pcm16(samples[i]);
    return out;
}

// frames_ reads the members, not the moved-from parameters, so it must stay declared after float_
// and pcm_. With one source filled and the others 0, the maximum is the clip's length.
AudioClip::AudioClip(Key, std::string name, int sample_rate, std::vector<float> f, std::vector<std::int16_t> pcm,
                     std::size_t silent_frames)
    : name_(std::move(name)),
      sample_rate_(sample_rate),
      float_(std::move(f)),
      pcm_(std::move(pcm)),
      frames_(std::max({float_.size(), pcm_.size(), silent_frames})) {}

std::shared_ptr<const AudioClip> AudioClip::from_float(std::string name, int sample_rate, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(Key{}, std::move(name), sample_rate, std::move(samples),
                                             std::vector<std::int16_t>{});
}

std::shared_ptr<const AudioClip> AudioClip::from_int16(std::string name, int sample_rate,
                                                       std::vector<std::int16_t> samples) {
    return std::make_shared<const AudioClip>(Key{}, std::move(name), sample_rate, std::vector<float>{},
                                             std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::silent(std::string name, int sample_rate, std::size_t frames) {
    return std::make_shared<const AudioClip>(Key{}, std::move(name), sample_rate, std::vector<float>{},
                                             std::vector<std::int16_t>{}, frames);
}

// For a 16-bit clip `i` must be below frames(). The float path returns 0 past its samples, which
// is how a silent clip reads.
float AudioClip::sample(std::size_t i) const {
    if (is_int16()) return pcm_[i] / 32767.0f;
    return i < float_.size() ? float_[i] : 0.0f;
}

float AudioClip::peak() const {
    float p = 0;
    for (std::size_t i = 0; i < frames(); ++i) p = std::max(p, std::fabs(sample(i)));
    return p;
}

std::vector<std::int16_t> AudioClip::to_pcm16() const {
    if (is_int16()) return pcm_;
    // A silent clip stores nothing, so zeros are made here to keep its full length.
    if (float_.empty()) return std::vector<std::int16_t>(frames_, 0);
    // The sl:: is needed, as the plain name would find this member function instead.
    return sl::to_pcm16(float_);
}

// Compares the stored form as well, so a float clip does not equal a 16-bit one with the same
// sound.
bool AudioClip::operator==(const AudioClip& o) const {
    return name_ == o.name_ && sample_rate_ == o.sample_rate_ && frames_ == o.frames_ && float_ == o.float_ &&
           pcm_ == o.pcm_;
}

}  // namespace sl
