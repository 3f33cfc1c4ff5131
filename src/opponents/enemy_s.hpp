#pragma once
#include <array>
#include <string>
#include <vector>

#include "foundation/language_copy.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/templates.hpp"
#include "race/car_course.hpp"
#include "race/race_entrant.hpp"

namespace sl {

class Collider;
class MeshRenderer;
class RigidBody;
class controller_s;
class player_car_s;

// A computer-driven opponent ("enemy_car" .. "enemy_car 4", tagged
// "tag_enemy"). It drives lane N of the control-point parts (N from its
// name), asks its rigid body to move along its rotation object each fixed
// step, eases its heading toward the next part, and picks its top speed by
// a catch-up rule against the player. It reacts to the road, ramps, barrels
// and obstacles, is put back when stuck or fallen, and coasts to a stop once
// it has completed the race.
//
// The parts live in files by concern: set-up and schedule here, driving in
// enemy_s_driving.cpp, the lane and the contacts in enemy_s_track.cpp.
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
    Vec2 my_2d_pos{0};

    // Damage the driving causes (what it does is the combat's).
    int damage_rel = 0;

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

    // Set-up.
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
    void hold_above_floor();

    // Pieces the operations share.
    Vec3 target() const { return array_points[static_cast<std::size_t>(current_point)]; }
    bool ahead_of_player() const;
    void switch_lane();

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
