#pragma once
#include <cstdint>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/behaviour.hpp"

namespace sl {

// Plays one clip on its object. The state lives here, so game logic reads the
// same with or without a sound device: without one, a clip that does not loop
// ends after its length (at its pitch) of game time.
class AudioSource : public Behaviour {
public:
    bool loop = false;
    bool play_on_awake = false;  // starts when the object wakes (at creation)
    bool spatial = false;        // placed at the object; otherwise heard as-is
    float min_distance = 1;      // full volume up to here (spatial only)
    float max_distance = 500;    // no further fading beyond here

    const ClipRef& clip() const { return clip_; }
    void set_clip(ClipRef c);  // a new clip stops the old one
    float volume() const { return volume_; }
    void set_volume(float v);  // clamped to 0..1
    float pitch() const { return pitch_; }
    void set_pitch(float p);
    // The playback rate actually used (devices take no negative or huge rates).
    float effective_pitch() const;

    void play();  // from the start, also when already playing
    void stop();
    bool is_playing() const;
    double time() const;  // seconds into the clip

    void awake() override;

    // Bumped on every play(), so the mixer can tell a restart.
    std::uint32_t play_count() const { return play_count_; }

private:
    friend class AudioSystem;
    void finished_on_device() { playing_ = false; }  // a clip that does not loop ended
    double now() const;
    double cursor_at(double t) const;

    ClipRef clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool playing_ = false;
    double cursor_ = 0;  // clip seconds at game time mark_
    double mark_ = 0;
    std::uint32_t play_count_ = 0;
    bool tracked_ = false;  // in the mixer's list
};

}  // namespace sl
