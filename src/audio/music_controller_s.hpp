#pragma once
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/behaviour.hpp"

namespace sl {

class AudioSource;

// The scene's music on "music_controller": on the first fixed step it plays
// one of `music` (or, in a menu, `sound_menu`) at the profile's music volume;
// "sound_down" fades it out by 0.05 a step.
class music_controller_s : public Behaviour {
public:
    std::vector<ClipRef> music;
    ClipRef sound_menu;
    bool in_menu = false;
    AudioSource* my_audio = nullptr;
    int sound_low = 0;
    int one_step = 0;

    void fixed_update() override;
    const MessageTable& messages() const override;

    void change_volume();
    void sound_down() { sound_low = 1; }

private:
    void first_step();
    void play(const ClipRef& clip);
};

}  // namespace sl
