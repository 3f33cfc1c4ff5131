/*
 * Holds the burst tables of the player's cars and of the opponents' weapons, and turns one shot
 * into a projectile object. A pattern is picked by number, shot_at looks up a burst step in it,
 * and the shot found supplies the sideways offset launch_projectile needs. The tables are constant
 * and are handed out by reference.
 */
#include "race/firing_pattern.hpp"

#include "foundation/scene_helpers.hpp"
#include "platform/core/object.hpp"
#include "platform/core/transform.hpp"

namespace sl {
namespace {
const Vec3 heavy_kick(0.15f, 0.007f, 20);

// A row gives the shots as (step, offset, flash), their count, the shake, the sound's seconds and
// the last step. The first row fires at steps 2, 7 and 13 and ends at 20.
const firing_pattern player_patterns[] = {
    {{{{2, 0.25f, true}, {7, 0, false}, {13, -0.25f, false}}}, 3, heavy_kick, 1, 20},
    {{{{2, 0, true}}}, 1, heavy_kick, 2, 5},
    {{{{2, 0, true}, {12, 0, true}, {22, 0, true}}}, 3, Vec3(0.1f, 0.007f, 20), 2, 30},
    {{{{2, 0.3f, true}, {20, 0, true}, {40, -0.3f, true}}}, 3, Vec3(0.12f, 0.007f, 20), 2, 50},
    {{{{2, 0, true}}}, 1, heavy_kick, 2, 25},
};

// Opponents shake no camera; the first shot of every kind flashes.
const firing_pattern opponent_patterns[] = {
    {{{{20, 0.25f, true}, {25, 0, false}, {30, -0.25f, false}}}, 3, Vec3(0), 2, 38},
    {{{{20, 0, true}}}, 1, Vec3(0), 2, 25},
    {{{{20, 0, true}, {30, 0, true}, {40, 0, true}}}, 3, Vec3(0), 2, 50},
    {{{{20, 0.3f, true}, {30, 0, true}, {40, -0.3f, true}}}, 3, Vec3(0), 2, 50},
    {{{{20, 0, true}}}, 1, Vec3(0), 2, 25},
};
}  // namespace

const firing_shot* firing_pattern::shot_at(int at) const {
    // Stops at shot_count because unused slots keep at = 0: without the limit, step 0 of a
    // one-shot pattern would match an empty slot.
    for (int k = 0; k < shot_count; ++k)
        if (shots[static_cast<std::size_t>(k)].at == at) return &shots[static_cast<std::size_t>(k)];
    return nullptr;
}

const firing_pattern& firing_pattern::player(int car) {
    if (car < 0 || car >= static_cast<int>(std::size(player_patterns))) car = 0;
    return player_patterns[car];
}

const firing_pattern& firing_pattern::opponent(int kind) {
    // Kinds count from 1, so kind 5 reads row 4, while 0 and 6 both become kind 1.
    if (kind < 1 || kind > static_cast<int>(std::size(opponent_patterns))) kind = 1;
    return opponent_patterns[kind - 1];
}

Object* launch_projectile(Scene& scene, const Template& projectile, const Transform& muzzle, const firing_shot& shot,
                          Quat aim, Object* target, const std::string& shooter) {
    Object* copy = create_copy(scene, projectile, muzzle.position() + muzzle.right() * shot.offset, aim);
    if (copy) {
        copy->send("get_target", ObjRef(target));
        copy->send("get_main", shooter);
    }
    return copy;
}

}  // namespace sl
