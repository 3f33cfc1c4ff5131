#pragma once

namespace sl {

// The profile's volume settings (percent, 0..100) as source volumes, 0..1.
float profile_sound_volume();  // "sound_value"
float profile_music_volume();  // "music_value"

}  // namespace sl
