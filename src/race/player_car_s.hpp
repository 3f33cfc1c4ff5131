#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "foundation/language_copy.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/templates.hpp"
#include "platform/gui/gui_types.hpp"
#include "platform/physics/ray_hit.hpp"
#include "race/car_course.hpp"
#include "race/car_figures.hpp"
#include "race/player_car_end_s.hpp"
#include "race/race_entrant.hpp"
#include "race/road_floor.hpp"

namespace sl {

class Collider;
class PhysicsSystem;
class RigidBody;
class MeshRenderer;
class ParticleEmitter;
class controller_s;
class race_standings;
struct held_controls;
class tramplin_s;
class Camera;
struct firing_shot;

// The player's car on "player_car". It reads its car and upgrade levels at
// creation and computes its driving figures; every fixed step it runs its
// schedule: revving before the start, then wheels, control points, driving,
// skid marks, nitro, the stuck check, damage counters and smoke, targeting
// and firing, the shock, the wall slow-down; and always the race camera and
// the destruction check. It is moved by
// move-position requests, never by forces, and reads only the held flags of
// the race controls.
//
// The parts live in files by concern: set-up and schedule here, driving,
// contacts, track progress, nitro, weapons, damage and camera in
// player_car_s_*.cpp.
class player_car_s : public race_entrant, public car_figures, public language_copy {
public:
    static constexpr int max_points = 200;

    // Scene content.
    std::array<ObjRef, 5> meshes{};
    Template rot_obj, skidmark_point, skid_trail, wheel_smoke, fallen_smoke, flare;
    Template sound_fall, sound_nitro, sound_back, sound_collision;
    Template end, sound_car_exp, sound_shocker_ef;

    // Car and levels.
    int car_mesh_number = 0;
    float lvl_engine = 0, lvl_tire = 0, lvl_armor = 0, lvl_hydra = 0;
    int lvl_weapon = 0, lvl_nitro = 0;
    float acceleration = 0;
    int shot = 0;
    int nitro_count = 0;
    int nitro_max_time = 300;
    float hp_down_coll = 0.001f;
    float bonus = 0;
    float bonus_value = 200;
    int allow_weapon = 1;
    float sound_value = 0;
    int camera_view = 0;
    int step = 0;
    int button_rel = 0;
    int finish = 0;
    int enemys_kills = 0;

    // What it found in the scene.
    RigidBody* my_rigidbody = nullptr;
    ObjRef my_camera;
    ObjRef my_rot_obj;
    ObjRef my_skidmarks_point1, my_skidmarks_point2;
    Ref<race_standings> gui_s;
    Ref<controller_s> my_controller_s;
    std::vector<ObjRef> all_tramplines;
    std::vector<ObjRef> all_enemy;
    opponent_list enemy_s{};
    int total_enemy = 0;
    float aim_width = 0, aim_height = 0;
    ObjRef closed_enemy;

    // Parts gathered at the second fixed step.
    std::array<ObjRef, 4> wheels{};
    ObjRef wheel1, wheel2;
    ObjRef body, cannon, bullet_point, mesh_for_b5;
    MeshRenderer* mesh_for_b5_rend = nullptr;
    std::vector<ObjRef> my_children;
    std::vector<Ref<MeshRenderer>> my_renderer;
    Collider* my_collider_obj = nullptr;
    ParticleEmitter* my_nitro_emit = nullptr;
    ParticleEmitter* my_nitro_emit2 = nullptr;
    ParticleEmitter* tire_smoke1_rend = nullptr;
    ParticleEmitter* tire_smoke2_rend = nullptr;
    ParticleEmitter* damage_ef1_rend = nullptr;
    ParticleEmitter* damage_ef2_rend = nullptr;
    ParticleEmitter* damage_ef3_rend = nullptr;
    ParticleEmitter* drive_smoke_rend = nullptr;
    MeshRenderer* light1 = nullptr;
    MeshRenderer* light2 = nullptr;
    ObjRef my_wheel_smoke1, my_wheel_smoke2;
    ParticleEmitter* my_wheel_smoke1_emit = nullptr;
    ParticleEmitter* my_wheel_smoke2_emit = nullptr;
    std::array<Vec3, max_points> array_points{};
    std::array<Quat, max_points> rot_points{};
    std::array<Ref<Collider>, max_points> control_collider{};
    std::vector<ObjRef> all_points;
    int points_count = 0;

    // Driving.
    float speed = 0;
    float first_speed = 0;
    int start_race = 0;
    int allow_speed_ef = 0;
    float q = 0;
    float max_rot = 0;
    int input_turn = 0, input_accel = 0;
    float add_speed = 0;
    int down_sprint = 0;
    float side_speed = 0;
    float grave = 0;
    float shake_after_air = 0;
    float light_alpha = 0;
    int start_smoke = 0;
    float wheel_speed = 0;
    int skid_create = 0;
    int allow_skid = 0;
    ObjRef my_skid_trail, my_skid_trail2;
    int one_sound_back = 0;
    int start_sound_collision = 0;
    int damage_rel = 0;
    // Contact damages taken: the scrape sounds only once one has happened
    // (damage_rel starts at 0 with nothing touched).
    int contact_hits = 0;
    RayHit ray_down, wheel1_ray, wheel2_ray, corner_ray1, corner_ray2;
    RayHit ray_left, ray_right, ray_up, ray_back;
    ObjRef my_sound_fall, my_sound_back, my_sound_collision;

    // Track progress.
    int current_point = 0;
    int close_to_point = 0;
    int coll_with_finish = 0;
    trigger_list all_trigger{};
    int trigger_count = 0;
    int in_array = 0;
    Vec3 save_point{0};
    Quat save_point_rot{1, 0, 0, 0};
    int car_reset_time = 0;
    int visible_rel = 0;
    int destroy_time = 0;
    int create_barrels = 0;

    // Damage and the shock.
    ObjRef my_sound_car_exp, my_sound_shocker_ef;
    float shock_time = 0;
    int shock_turn = 0;  // 1 twists the car to the right, 2 to the left
    Ref<player_car_end_s> end_s;  // the wreck while one exists

    // Nitro.
    int nitro_time = 0;
    ObjRef my_sound_nitro;
    int one_nitro_ef = 0;

    // Ramps and barrels.
    int allow_tramplin = 0;
    Ref<sl::tramplin_s> tramplin_s;
    Template barrels_set;
    ObjRef my_barrels_set;

    // Weapons.
    std::array<Template, 5> bullets{}, bullets_flash{}, sound_weapon{};
    Template big_exp;
    Texture aim_image;
    int start_shot = 0;
    // Lines of sight are cast only from the opponents on the screen: the
    // cars in close are those of them that see this one.
    std::array<RayHit, 5> ray_to_enemy{};
    std::array<Ref<race_entrant>, 5> enemy_in_close{};
    int forward_count = 0;
    std::array<Ref<race_entrant>, 5> enemy_on_screen{};
    int on_screen_count = 0;
    float enemy_dist = 0, curr_dist = 0;
    Quat cannon_rot{1, 0, 0, 0};
    ObjRef my_bullet, my_sound_weapon;
    float aim_rot = 0;

    // Camera.
    Quat rot{1, 0, 0, 0};
    float add_cam_speed = 0;
    float slow_speed = 0;
    float dist_from_car = 0;
    RayHit camera_ray;
    float curr_dist_cam = 0;
    float cam_up = 0;

    // Hooks.
    void start() override;
    void fixed_update() override;
    void update() override;
    void on_gui(Gui& gui) override;
    void on_collision_stay(const Collision& c) override;
    void on_trigger_stay(Collider& c) override;
    const MessageTable& messages() const override;

    // Messages.
    void start_race_now();
    void finish_now() { finish = 1; }
    void add_bonus() { bonus += bonus_value; }
    void refresh_volume();
    void hp_down(float damage);
    void bullet5_shock();

    // Every ray of the car goes through here.
    RayHit my_ray(Vec3 start, Vec3 direction, float distance) const;

    // Set-up.
    void read_car();
    car_levels levels() const;
    void car_init();

    // The schedule's operations, in their order.
    void start_revving(const held_controls& held);
    void wheel_animation();
    void control_point_check();
    void driving(const held_controls& held);
    void skid_marks(const held_controls& held);
    void nitro(const held_controls& held);
    void stuck_check();
    void damage_counters();
    void targeting();
    void shock_effect();
    void wall_slow_down();
    void ramp_check(const Collision& c);
    void remove_barrels();
    void barrels_step();
    void camera_step(const held_controls& held);
    void camera_button(const held_controls& held);
    void destruction_check();
    void attack_start(const held_controls& held);

    // Pieces the operations share.
    void lamp_glow();
    void lap_event();
    void reset_car();
    void show_renderers(bool on);
    void turn_car(float degrees);
    void quake(Vec3 request);
    void quake_force(Vec3 request);
    void banner(const std::string& english, const std::string& chinese);
    Object* car_sound(const Template& t, double seconds, bool with_rotation = false);
    float turn_rate() const;

private:
    void racing_step(const held_controls& held);
    void detach_skid_trails();
    void damage_smoke();
    void contact_by_kind(const Collision& c);
    void collision_sound();
    void contact_damage(float loss);
    void take_part(Object& o);
    void gather_control_points();
    void look_for_targets();
    void turn_turret();
    void burst_step();
    void fire(const firing_shot& shot);
    Camera* view_camera() const;

    bool camera_button_was_held_ = false;
    Ref<Camera> view_;  // the race camera, found at the first look for targets
    std::optional<road_floor> road_;  // made at the first stuck check
    mutable PhysicsSystem* physics_ = nullptr;
};

}  // namespace sl
