/*
 * Sets the volume of its own object's audio source once, at start, from the player car's
 * sound_value. Without a player car the source keeps the volume it had.
 */
#include "opponents/sound_bullet_exp_s.hpp"

#include "foundation/scene_helpers.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "race/player_car_s.hpp"

namespace sl {

void sound_bullet_exp_s::start() {
    car_s = find_script<player_car_s>(scene(), "player_car");
    AudioSource* source = object().get<AudioSource>();
    if (!source) {
        Log::error("sound_bullet_exp_s on \"" + object().name() + "\": no audio source to set");
        return;
    }
    if (car_s) source->set_volume(car_s->sound_value);
}

}  // namespace sl
