/*
 * Both readers limit the stored percent to 0..100 before dividing, so 85 becomes 0.85.
 */
#include "audio/profile_volume.hpp"

#include "foundation/clamped_read.hpp"

namespace sl {

float profile_sound_volume() { return clamped_float("sound_value", 0, 100) / 100; }
float profile_music_volume() { return clamped_float("music_value", 0, 100) / 100; }

}  // namespace sl
