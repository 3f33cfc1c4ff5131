/*
 * Answers the "refresh_volume" message by copying the profile's sound volume to the audio source
 * on the same object.
 */
#include "audio/sound_control_s.hpp"

#include "audio/profile_volume.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"

namespace sl {

const MessageTable& sound_control_s::messages() const {
    static const MessageTable table{{"refresh_volume", &sound_control_s::refresh_volume}};
    return table;
}

void sound_control_s::refresh_volume() {
    sound_value = profile_sound_volume();
    // sound_value is already updated here, so a missing source costs only the log entry.
    if (AudioSource* source = object().get<AudioSource>())
        source->set_volume(sound_value);
    else
        Log::error("sound object \"" + object().name() + "\" has no audio source for its volume");
}

}  // namespace sl
