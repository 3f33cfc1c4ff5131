#include "audio/profile_volume.hpp"

#include "platform/store/profile_store.hpp"

namespace sl {

float profile_sound_volume() { return profile().get_float("sound_value") / 100; }
float profile_music_volume() { return profile().get_float("music_value") / 100; }

}  // namespace sl
