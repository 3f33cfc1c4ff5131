// The player's weapon: the nearest opponent that sees the car and is on the
// screen is the target; the turret follows it, an attack fires one burst of
// the car's firing pattern at it, and a spinning mark is drawn over it.
#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "foundation/scene_helpers.hpp"
#include "foundation/screen_size.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/camera.hpp"
#include "race/firing_pattern.hpp"
#include "race/held_flags.hpp"
#include "race/player_car_s.hpp"

namespace sl {
namespace {
constexpr float sight_range = 100;
constexpr float no_target_yet = 100000;
constexpr float aim_turn = 4;         // degrees per step while a target is held
constexpr float turret_follow = 0.1f;
constexpr float turret_rest = 0.04f;

bool inside_view(Vec3 v) { return v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1; }
}  // namespace

Camera* player_car_s::view_camera() const {
    if (!my_camera) return nullptr;
    const std::vector<Camera*> cameras = my_camera->get_in_children<Camera>();
    return cameras.empty() ? nullptr : cameras.front();
}

void player_car_s::targeting() {
    look_for_targets();
    turn_turret();
    burst_step();
}

void player_car_s::look_for_targets() {
    for (int k = 0; k < forward_count; ++k) enemy_in_close[static_cast<std::size_t>(k)] = nullptr;
    closed_enemy = nullptr;
    forward_count = 0;
    on_screen_count = 0;
    enemy_dist = no_target_yet;
    for (RayHit& sight : ray_to_enemy) sight = {};
    if (total_enemy == 0) return;

    if (!view_) view_ = view_camera();
    const Camera* view = view_.get();
    if (!view) {
        report_missing("camera under \"camera\": the car cannot tell what is on the screen");
        return;
    }
    const Vec3 me = transform().position();
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    // A ray aimed at the car's origin meets the car, if at all, within the
    // car's reach of it: nothing farther can change what it sees first.
    const float reach = my_rigidbody ? my_rigidbody->reach() : std::numeric_limits<float>::infinity();
    for (int i = 0; i < total_enemy; ++i) {
        race_entrant* e = enemy_s[static_cast<std::size_t>(i)].get();
        if (!e) continue;
        const Vec3 from = e->transform().position();
        const float gap = glm::length(me - from);
        if (!(gap > 0 && gap - reach <= sight_range)) continue;
        // Only an opponent on the screen can be the target, so only its
        // line of sight is cast.
        const Vec3 v = view->world_to_viewport(from);
        if (!inside_view(v)) continue;
        RayHit& sight = ray_to_enemy[static_cast<std::size_t>(i)];
        sight = my_ray(from, me - from, std::min(sight_range, gap + reach));
        if (!(sight && sight.body_object && sight.body_object->name() == "player_car")) continue;
        enemy_in_close[static_cast<std::size_t>(forward_count++)] = e;
        enemy_on_screen[static_cast<std::size_t>(on_screen_count++)] = e;
        e->my_2d_pos = Vec2(v.x * w, h - v.y * h);
    }
    for (int k = 0; k < on_screen_count; ++k) {
        race_entrant* e = enemy_on_screen[static_cast<std::size_t>(k)].get();
        curr_dist = glm::distance(e->transform().position(), me);
        if (enemy_dist > curr_dist) {
            enemy_dist = curr_dist;
            closed_enemy = e->object();
        }
    }
}

void player_car_s::turn_turret() {
    if (!cannon) return;
    Transform& t = cannon->transform;
    if (!closed_enemy) {
        t.set_local_rotation(rot::slerp(t.local_rotation(), rot::identity(), turret_rest));
        return;
    }
    aim_rot += aim_turn;
    cannon_rot = rot::look_rotation(closed_enemy->transform.position() - t.position());
    Vec3 e = rot::to_euler(rot::slerp(t.rotation(), cannon_rot, turret_follow));
    e.x = 0;  // the turret keeps its yaw and roll, never its pitch
    t.set_rotation(rot::euler(e));
}

void player_car_s::burst_step() {
    if (start_shot < 1) return;
    ++start_shot;
    if (!closed_enemy) {
        start_shot = 0;  // the spent attack is not returned
        return;
    }
    const firing_pattern& pattern = firing_pattern::player(car_mesh_number);
    if (const firing_shot* shot_now = pattern.shot_at(start_shot)) fire(*shot_now);
    if (start_shot == pattern.end) start_shot = 0;
}

void player_car_s::fire(const firing_shot& shot_now) {
    if (!cannon || !bullet_point) {
        report_missing("turret \"cannons\" with its \"bullet_point\" on \"player_car\": the car cannot fire");
        return;
    }
    Scene& s = scene();
    const std::size_t c = static_cast<std::size_t>(car_mesh_number);
    const firing_pattern& pattern = firing_pattern::player(car_mesh_number);
    const Quat aim = cannon->transform.rotation();
    const Transform& muzzle = bullet_point->transform;
    my_bullet = launch_projectile(s, bullets[c], muzzle, shot_now, aim, closed_enemy.get(), object().name());
    if (shot_now.flash) {
        create_copy(s, bullets_flash[c], muzzle.position(), aim, bullet_point.get());
        quake(pattern.shake);
    }
    my_sound_weapon = car_sound(sound_weapon[c], pattern.sound_seconds, true);
}

void player_car_s::attack_start(const held_controls& held) {
    if (allow_weapon != 1 || shot == 0 || !closed_enemy || !held[control::attack]) return;
    if (finish != 0 || start_shot != 0 || scene().any_with_tag("tag_options")) return;
    start_shot = 1;
    --shot;
}

void player_car_s::on_gui(Gui& gui) {
    if (allow_weapon != 1 || was_finish != 0 || shot <= 0 || !closed_enemy) return;
    const auto* opponent = closed_enemy->get<race_entrant>();
    if (!opponent) return;
    const Vec2 at = opponent->my_2d_pos;
    gui.rotate_about_pivot(aim_rot, at.x, at.y);
    gui.draw_texture(Rect{at.x - aim_width / 2, at.y - aim_height / 2, aim_width, aim_height}, aim_image);
    gui.reset_matrix();
}

}  // namespace sl
