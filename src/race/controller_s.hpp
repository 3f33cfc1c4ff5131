#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/templates.hpp"
#include "race/race_entrant.hpp"

namespace sl {

class player_car_s;

// The race controller on "controller": records the finishing order, runs the
// race clock, shakes "real_camera" on request and hands the player's result
// to the results screen.
class controller_s : public Behaviour {
public:
    // Scene settings.
    int need_laps = 1;
    std::array<int, 6> prizes{};
    Template finish_gui;

    std::vector<ObjRef> all_enemy;
    opponent_list enemy_s{};
    int total_enemy = 0;
    Ref<sl::player_car_s> player_car_s;
    int total_points = 0;
    std::array<std::string, 6> finish{};
    // The car of each entry of `finish`: entries are told apart by car, as
    // two drivers may share a name.
    std::array<Ref<race_entrant>, 6> finish_cars{};
    int i = 0, i2 = 0;
    ObjRef real_camera;
    float start_z = 0;
    float quake_bias = 0;
    float quake_down_speed = 0;
    float cam_to_start_speed = 1;
    int quake_rel = 0;
    int was_force = 0;
    int one_finish = 0;
    ObjRef my_finish_gui;
    Vec3 my_time{0};
    float min = 0, sec = 0, mil = 0;

    void start() override;
    void fixed_update() override;
    const MessageTable& messages() const override;

    void cam_quake(Vec3 request);
    void cam_quake_force(Vec3 request);

    // Whole control points a car must pass to complete the race.
    int finish_threshold() const { return total_points * need_laps + 1; }
    // The player's place, 1..6, once recorded; 0 before.
    int player_place() const;

    // The steps of a fixed step, in order.
    void record_finishers();
    void shake_camera();
    void return_camera();
    void handle_player_finish();
    void run_clock();

private:
    bool completed(const race_entrant& car) const;
    void record(std::size_t entry, race_entrant& car);
    bool take_shake(Vec3 request);
};

}  // namespace sl
