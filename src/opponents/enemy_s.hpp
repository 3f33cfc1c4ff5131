#pragma once
#include <array>
#include <string>
#include <vector>

#include "foundation/language_copy.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/templates.hpp"
#include "platform/physics/ray_hit.hpp"
#include "race/car_course.hpp"
#include "race/race_entrant.hpp"

namespace sl {

class Collider;
class MeshRenderer;
class RigidBody;
class controller_s;
class enemy_car_end_s;
class player_car_s;
struct firing_shot;

// A computer-driven opponent ("enemy_car" .. "enemy_car 4", tagged
// "tag_enemy"). It drives lane N of the control-point parts (N from its
// name), asks its rigid body to move along its rotation object each fixed
// step, eases its heading toward the next part, and picks its top speed by
// a catch-up rule against the player. It reacts to the road, ramps, barrels
// and obstacles, is put back when stuck or fallen, and coasts to a stop once
// it has completed the race.
//
// It also fights: every so often it looks round for the cars it can see,
// picks one, turns its turret to it and fires a burst of its weapon kind. It
// loses health to projectiles, scrapes and barrels; at none left it blows
// up, leaves a wreck and comes back at its last passed point, whole again.
//
// The parts live in files by concern: set-up and schedule here, driving in
// enemy_s_driving.cpp, the lane and the contacts in enemy_s_track.cpp, the
// weapons, damage and destruction in enemy_s_combat.cpp.
class enemy_s : public race_entrant, public language_copy {
public:
    static constexpr int max_points = 200;
    static constexpr int lanes = 5;
    using point_array = std::array<Vec3, max_points>;

    // Scene settings.
    int car_mesh_number = 0;
    std::vector<ObjRef> meshes;
    Template rot_obj;
    float max_car_speed = 1;
    float acceleration = 0.005f;
    float speed_correction = 0;
    float skid_balance = 0.1f;
    int my_cannon = 1;
    float hp_down_coll = 0.005f;

    // Combat settings and templates.
    static constexpr int max_targets = 5;
    float my_armor = 1;  // damage divisor
    float shot_rel = 200;
    bool attack_only_player = false;
    float player_is_target_random = 0.3f;
    Template bullet1, bullet2, bullet3, bullet4, bullet5;
    std::array<Template, 5> bullets_flash{}, sound_weapon{};
    Template sound_car_exp, end, big_exp;

    // Runtime state.
    int car_number = 0;
    std::vector<ObjRef> all_points, all_points1, all_points2, all_points3, all_points4, all_points5;
    point_array array_points{};
    point_array array_points1{}, array_points2{}, array_points3{}, array_points4{}, array_points5{};
    std::array<Ref<Collider>, max_points> control_collider{};
    int points_count = 0;
    int current_point = 0;
    trigger_list all_trigger{};
    int trigger_count = 0;
    int coll_with_finish = 0;
    int close_to_point = 0;
    Vec3 save_point{0};
    int reset_position = 0;
    Vec3 pre_pos{0};
    int pos_rel = 0;
    float abs_speed = 0;
    float speed = 0;
    float max_speed = 0;
    float base_acceleration = 0;
    int ground = 0;
    float grave = 0;
    int time_in_air = 0;
    int one_tramplin = 0;
    float q = 0;
    int step = 0, step3 = 0, start_in_step = 0;
    int start_race = 0;
    ObjRef my_rot_obj;
    std::array<ObjRef, 4> wheels{};
    ObjRef wheel1, wheel2;
    RigidBody* my_rigidbody = nullptr;
    Ref<sl::player_car_s> player_car_s;
    Ref<sl::controller_s> controller_s;
    ObjRef gui;

    // Combat state.
    std::array<ObjRef, max_targets> targets{};
    int enemy_arr_count = 1;
    std::array<ObjRef, max_targets> target_in_ray{};
    int in_ray_count = 0;
    std::array<RayHit, max_targets> target_ray{};
    ObjRef curr_target;
    int target_rel = 0;
    float my_shot_rel = 0;
    Vec3 ray_start_point{0};
    int start_shot = 0;
    Quat cannon_rot{1, 0, 0, 0};
    ObjRef bullet, my_sound_weapon;
    int damage_rel = 0;
    int shock_time = 0;
    float sound_value = 0;
    Ref<enemy_car_end_s> car_end_s;
    ObjRef my_sound_car_exp;

    // Parts the weapons use, found with the wheels.
    ObjRef cannon, bullet_point, mesh_for_b5;
    MeshRenderer* mesh_for_b5_rend = nullptr;

    // Hooks.
    void start() override;
    void fixed_update() override;
    void on_collision_stay(const Collision& c) override;
    void on_trigger_stay(Collider& c) override;
    const MessageTable& messages() const override;

    // Messages.
    void start_race_now() { start_race = 1; }
    void hp_down(float v);
    void hp_down_by_player(float v);
    void bullet5_shock();
    void refresh_volume();

    // Set-up.
    void combat_init();
    void collect_targets();
    void scale_settings();
    void part_lookup();
    void track_init();
    point_array& lane_points(int lane);
    std::vector<ObjRef>& lane_objects(int lane);

    // The racing step's operations, in their order.
    void catch_up();
    void coast_after_finish();
    void wheels_and_steering();
    void measure_displacement();
    void gain_speed();
    void ground_and_air();
    void head_and_move();
    void reach_target();
    void stuck_check();
    void follow_rotation_object();
    void shot_system();
    void shock_effect();
    void destruction_check();
    void hold_above_floor();

    // Pieces the operations share.
    Vec3 target() const { return array_points[static_cast<std::size_t>(current_point)]; }
    bool ahead_of_player() const;
    void switch_lane();
    void look_around();
    void aim();
    void firing_step();
    void fire(const firing_shot& shot);
    void credit_player();
    void destroy_car();
    const Template& projectile() const;
    // Fires only at the player or at an opponent ahead of the player.
    bool may_fire_at(const Object& target) const;

    // 1..5 from the object's name, 0 for any other name.
    static int number_from_name(const std::string& name);
    // The name shown in the standings for the profile's language.
    static std::string shown_name(const std::string& scene_name, const std::string& language);

private:
    void racing_step();
    void move_along_rotation_object();
    void read_lane(const std::string& tag, point_array& points, std::vector<ObjRef>& objects, bool own_lane);
};

}  // namespace sl
