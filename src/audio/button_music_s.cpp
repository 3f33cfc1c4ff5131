/*
 * Tells the music controller to set its volume again.
 */
#include "audio/button_music_s.hpp"

#include "foundation/scene_helpers.hpp"

namespace sl {

void button_music_s::changed() { send_to(scene(), "music_controller", "change_volume"); }

}  // namespace sl
