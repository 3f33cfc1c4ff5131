// Damage of the player's car: projectile hits, the smoke that grows as the
// health falls, the explosion that leaves a wreck and sends the car below
// the track until the stuck check puts it back, and the shocker's twist.
#include <array>
#include <cmath>
#include <string>

#include "foundation/effect_tools.hpp"
#include "foundation/scene_helpers.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/store/profile_store.hpp"
#include "race/car_course.hpp"
#include "race/player_car_s.hpp"

namespace sl {
namespace {
constexpr float smoke_below[3] = {0.4f, 0.25f, 0.1f};  // health under which each smoke starts
constexpr float smoke_off_from = 0.5f;
constexpr float wrecked_height = -1000;
constexpr double explosion_sound_seconds = 3;
constexpr double shock_sound_seconds = 6;
constexpr float shock_steps = 150;
constexpr float shock_twist = 200;  // steps left / this = degrees turned per step
// The shell's texture steps back by this, then forward by up to the jitter.
constexpr float shell_back = 0.3f;
constexpr float shell_jitter = 0.6f;
}  // namespace

void player_car_s::hp_down(float damage) { take_damage(damage, armor); }

void player_car_s::damage_counters() {
    if (damage_rel <= 9) ++damage_rel;
    damage_smoke();
}

void player_car_s::damage_smoke() {
    const std::array<ParticleEmitter*, 3> smokes{damage_ef1_rend, damage_ef2_rend, damage_ef3_rend};
    for (std::size_t k = 0; k < smokes.size(); ++k) {
        ParticleEmitter* smoke = smokes[k];
        if (!smoke) continue;
        if (hp < smoke_below[k]) smoke->emitting = true;
        if (hp >= smoke_off_from) smoke->emitting = false;
    }
}

void player_car_s::destruction_check() {
    if (hp > 0 || destroy_time != 0) return;
    Scene& s = scene();
    Transform& car = transform();
    const Vec3 at = car.position();
    const Quat facing = car.rotation();
    my_sound_car_exp = create_sound(s, sound_car_exp, at, facing, nullptr, sound_value, explosion_sound_seconds);
    create_copy(s, big_exp, at, facing);
    end_s = car_wreck::leave<player_car_end_s>(s, end, at, facing, car_mesh_number);
    // At rest and with no move pending, or the driving's last move would pull it back up.
    put_back(car, my_rigidbody, Vec3(at.x, wrecked_height, at.z));
    destroy_time = 1;
    ProfileStore& p = profile();
    p.set_int("gc_death", p.get_int("gc_death") + 1);
    ++deaths;
}

void player_car_s::bullet5_shock() {
    my_sound_shocker_ef = car_sound(sound_shocker_ef, shock_sound_seconds);
    shock_time = shock_steps;
    if (mesh_for_b5_rend) mesh_for_b5_rend->enabled = true;
    shock_turn = Random::value() > 0.5f ? 1 : 2;
}

void player_car_s::shock_effect() {
    if (shock_time > 0) shock_time -= 1;
    effect::jitter_texture(mesh_for_b5_rend, shell_back, shell_jitter);
    if (shock_time == 0 && mesh_for_b5_rend) mesh_for_b5_rend->enabled = false;
    if (shock_time > 0) turn_car(shock_time / (shock_turn == 1 ? shock_twist : -shock_twist));
}

}  // namespace sl
