// Nitro of the player's car: the charges, the driving limits of every racing
// step, the trails and the motion blur while boosting.
#include "foundation/scene_helpers.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/particle_emitter.hpp"
#include "race/held_flags.hpp"
#include "race/player_car_s.hpp"

namespace sl {
namespace {
constexpr int blinking = 49;  // stuck counter above this: no new charge
constexpr float boost_speed = 1.2f;
constexpr float boost_acceleration = 2;
}  // namespace

void player_car_s::nitro(const held_controls& held) {
    if (held[control::nitro] && finish == 0 && car_reset_time <= blinking && nitro_count >= 1 &&
        nitro_time == 0) {
        --nitro_count;
        nitro_time = nitro_max_time;
        my_sound_nitro = car_sound(sound_nitro, 5);
    }
    const bool boosting = nitro_time > 0;
    if (boosting) {
        acceleration = max_acceleration * boost_acceleration;
        max_speed = base_max_speed * boost_speed;
        --nitro_time;
    } else {
        max_speed = base_max_speed;
        acceleration = max_acceleration;
    }
    for (ParticleEmitter* trail : {my_nitro_emit, my_nitro_emit2})
        if (trail) trail->emitting = boosting;

    if (speed > base_max_speed && nitro_time > 0) {
        if (one_nitro_ef == 0) {
            one_nitro_ef = 1;
            send_to(scene(), "real_camera", "blur_on");
        }
    } else if (one_nitro_ef == 1) {
        // Only the boost turns the blur on (the start turned it off).
        one_nitro_ef = 0;
        send_to(scene(), "real_camera", "blur_off");
    }
}

}  // namespace sl
