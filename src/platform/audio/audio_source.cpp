/*
 * Derives a clip's position from game time instead of asking a device. cursor_ holds the clip
 * seconds reached at time mark_, and the position now is cursor_ plus the time since then, scaled
 * by the clamped pitch. play() resets the pair and hands the source to the mixer, if there is one.
 */
#include "platform/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"

namespace sl {
namespace {
constexpr float min_pitch = 1.0f / 64.0f;
constexpr float max_pitch = 8.0f;
}  // namespace

double AudioSource::now() const { return scene().engine().time.game_time; }

double AudioSource::cursor_at(double t) const { return cursor_ + (t - mark_) * effective_pitch(); }

void AudioSource::set_clip(ClipRef c) {
    if (c == clip_) return;
    stop();
    clip_ = std::move(c);
}

void AudioSource::set_volume(float v) { volume_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

// Banks the position at the old rate first, or the time already played would be rescaled: 2 s at
// pitch 1, then 1 s at pitch 2, gives 4.
void AudioSource::set_pitch(float p) {
    const double t = now();
    cursor_ = cursor_at(t);
    mark_ = t;
    pitch_ = std::isnan(p) ? 1.0f : p;
}

float AudioSource::effective_pitch() const { return std::clamp(pitch_, min_pitch, max_pitch); }

void AudioSource::play() {
    if (!clip_ || clip_->frames() == 0) return;
    playing_ = true;
    cursor_ = 0;
    mark_ = now();
    ++play_count_;
    if (auto* mixer = scene().engine().system<AudioSystem>()) mixer->track(*this);
}

void AudioSource::stop() { playing_ = false; }

bool AudioSource::is_playing() const {
    if (!playing_) return false;
    // clip_ is set here: play() needs one, and set_clip() stops before swapping it.
    return loop || cursor_at(now()) < clip_->duration();
}

double AudioSource::time() const {
    if (!is_playing()) return 0;
    const double c = cursor_at(now());
    return loop ? std::fmod(c, clip_->duration()) : c;
}

void AudioSource::awake() {
    if (play_on_awake) play();
}

}  // namespace sl
