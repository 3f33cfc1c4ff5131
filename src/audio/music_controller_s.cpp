/*
 * Starts the music on the first fixed step, sets its volume from the profile and fades it on
 * request. The "sound_down" message only raises a flag; fixed_update() then lowers the volume step
 * by step.
 */
#include "audio/music_controller_s.hpp"

#include "audio/profile_volume.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/random.hpp"

namespace sl {
namespace {
constexpr float fade_step = 0.05f;
}  // namespace

const MessageTable& music_controller_s::messages() const {
    static const MessageTable table{{"change_volume", &music_controller_s::change_volume},
                                    {"sound_down", &music_controller_s::sound_down}};
    return table;
}

void music_controller_s::play(const ClipRef& clip) {
    my_audio->set_clip(clip);
    my_audio->play();
    my_audio->set_volume(profile_music_volume());
}

void music_controller_s::first_step() {
    // Set before the checks, so a missing source or track is logged once and not on every fixed
    // step. my_audio then stays null, and the later volume code skips it.
    one_step = 1;
    my_audio = object().get<AudioSource>();
    if (!my_audio) {
        Log::error("music on \"" + object().name() + "\" has no audio source to play through");
        return;
    }
    if (!music.empty()) {
        play(music[static_cast<std::size_t>(Random::pick(static_cast<int>(music.size())))]);
    } else if (!in_menu) {
        Log::error("music on \"" + object().name() + "\" has no tracks");
    }
    if (in_menu) {
        // Uses the same audio source as the track picked above, so in a menu the menu clip takes
        // its place.
        if (sound_menu)
            play(sound_menu);
        else
            Log::error("music on \"" + object().name() + "\" is set for a menu but has no menu music");
    }
}

void music_controller_s::change_volume() {
    if (my_audio) my_audio->set_volume(profile_music_volume());
}

void music_controller_s::fixed_update() {
    if (!one_step) first_step();
    // From full volume the fade takes about 20 steps, 1 / 0.05.
    if (sound_low == 1 && my_audio && my_audio->volume() > 0) my_audio->set_volume(my_audio->volume() - fade_step);
}

}  // namespace sl
