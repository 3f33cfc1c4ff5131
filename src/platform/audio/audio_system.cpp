/*
 * Matches playing sources with a fixed pool of OpenAL voices. AudioSource::play() adds an entry
 * through track(), and end_frame() runs sync() on each entry, which drops it, lends it a voice,
 * restarts it or passes on its current parameters. An entry refers to its voice by index into
 * voices_, and free_ holds the indices not lent out. Without a device the entries still come and
 * go, but no voice is touched.
 */
#include "platform/audio/audio_system.hpp"

#include <AL/al.h>

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/transform.hpp"

namespace sl {

AudioSystem::AudioSystem(const Engine& engine, AudioConfig config) {
    const bool wants_device = config.output == AudioConfig::Output::loopback ||
                              (config.output == AudioConfig::Output::device && !engine.headless);
    if (wants_device) open(config);
}

AudioSystem::~AudioSystem() {
    voices_.clear();
    free_.clear();
}

void AudioSystem::open(const AudioConfig& config) {
    std::string error;
    const bool loopback = config.output == AudioConfig::Output::loopback;
    device_ = loopback ? AlDevice::open_loopback(config.loopback_rate, error)
                       : AlDevice::open(config.device_name, error);
    if (!device_) {
        const std::string what = loopback ? std::string("loopback device")
                                          : "sound device \"" + (config.device_name.empty() ? std::string("default")
                                                                                            : config.device_name) + "\"";
        Log::warning("audio: cannot open the " + what + ": " + error + "; the game runs silent");
        return;
    }
    alListenerf(AL_GAIN, loopback ? 1.0f : config.master_gain);
    for (int i = 0; i < config.voices; ++i) {
        auto v = std::make_unique<AlVoice>();
        if (!v->valid()) break;  // the device gives no more
        voices_.push_back(std::move(v));
    }
    // Filled from the highest index down, because sync() takes from the back: voice 0 is lent
    // first.
    for (int i = static_cast<int>(voices_.size()) - 1; i >= 0; --i) free_.push_back(i);
    if (voices_.empty()) {
        Log::warning("audio: the sound device gives no sources; the game runs silent");
        device_.reset();
    }
}

std::vector<float> AudioSystem::render(int frames) { return device_ ? device_->render(frames) : std::vector<float>{}; }

void AudioSystem::track(AudioSource& s) {
    // One entry per source: playing a tracked source again only raises its play count, which
    // sync() notices.
    if (s.tracked_) return;
    s.tracked_ = true;
    entries_.push_back(Entry{Ref<AudioSource>(&s), -1, 0});
}

VoiceParams AudioSystem::params_of(const AudioSource& s) {
    VoiceParams p;
    p.gain = s.volume();
    p.pitch = s.effective_pitch();
    p.loop = s.loop;
    p.spatial = s.spatial;
    if (s.spatial) p.position = s.transform().position();
    p.min_distance = std::max(s.min_distance, 0.0f);
    // Keeps the range in order: a minimum of 10 with a maximum of 5 gives 10 for both.
    p.max_distance = std::max(s.max_distance, p.min_distance);
    return p;
}

void AudioSystem::release(Entry& e) {
    // An entry without a voice passes through, so an index is not put into free_ twice.
    if (e.voice < 0) return;
    voices_[e.voice]->release();
    free_.push_back(e.voice);
    e.voice = -1;
}

bool AudioSystem::sync(Entry& e) {
    AudioSource* s = e.source.get();
    if (s && !s->object().active()) s->stop();  // a hidden or destroyed object goes quiet
    if (!s || !s->is_playing()) {
        release(e);
        // Lets the next play() enter the source again; left set, track() would ignore it and it
        // would stay silent.
        if (s) s->tracked_ = false;
        return false;
    }
    if (!device_) return true;
    if (e.voice < 0) {
        if (free_.empty()) return true;  // waits for a voice, its clock running
        e.voice = free_.back();
        free_.pop_back();
        // Any count unlike the source's forces the start below. That start uses time(), so a sound
        // at pitch 1 that waited 3 s for a voice joins 3 s into its clip.
        e.play_count = s->play_count() - 1;  // start below
    }
    AlVoice& v = *voices_[e.voice];
    const VoiceParams p = params_of(*s);
    if (e.play_count != s->play_count() || v.clip() != s->clip()) {
        std::string error;
        const unsigned buffer = buffers_.get(s->clip(), error);
        if (!buffer) {
            report_once("audio: " + error);
            // Stopping the source drops it for good, so a clip without a buffer is not tried again
            // every frame.
            s->stop();
            release(e);
            s->tracked_ = false;
            return false;
        }
        v.start(s->clip(), buffer, s->time(), p);
        e.play_count = s->play_count();
        return true;
    }
    // The device can reach the end before the game clock does. The source is told, so that
    // is_playing() agrees with what is heard.
    if (v.finished()) {
        s->finished_on_device();
        release(e);
        s->tracked_ = false;
        return false;
    }
    v.apply(p);
    return true;
}

void AudioSystem::update_listener(Scene& scene) {
    if (!listener_) return;
    const Transform* t = listener_(scene);
    if (!t) return;
    const Vec3 p = to_al_space(t->position());
    const Vec3 f = to_al_space(t->forward());
    const Vec3 u = to_al_space(t->up());
    const float orientation[] = {f.x, f.y, f.z, u.x, u.y, u.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

void AudioSystem::end_frame(Engine& engine) {
    if (device_) {
        // OpenAL keeps an error until it is read. Clearing it here means the check at the end sees
        // only errors raised since.
        alGetError();
        update_listener(engine.scene());
    }
    std::erase_if(entries_, [this](Entry& e) { return !sync(e); });
    if (!device_) return;
    // Runs after the syncing, which has taken the voices back from sources that went with the old
    // scene.
    if (drop_unused_buffers_) {
        buffers_.drop_unused();
        drop_unused_buffers_ = false;
    }
    if (const ALenum err = alGetError(); err != AL_NO_ERROR)
        report_once("audio: OpenAL error " + std::to_string(err) + " while mixing");
}

void AudioSystem::report_once(const std::string& line) {
    if (reported_.insert(line).second) Log::error(line);
}

}  // namespace sl
