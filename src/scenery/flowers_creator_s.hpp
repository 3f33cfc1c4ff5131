#pragma once
#include <string>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/templates.hpp"

namespace sl {

class race_entrant;

// On "flowers_creator": lays a row of flower spots on each side of the road
// at every control point, and every 300 steps shows only the flowers and
// cacti within 500 units of the player's car.
class flowers_creator_s : public Behaviour {
public:
    static constexpr int max_flowers = 100000;
    static constexpr int check_every = 300;
    static constexpr float show_distance = 500;

    Template flower_point;
    float dist_from_road = 0;
    float rand_dist_from_road = 0;
    float flowers_on_point = 0;
    int volume = 0;       // spacing of the spots along the road
    std::string without;  // a control point that gets no flowers
    std::vector<ObjRef> all_points;
    ObjRef curr_flower;
    Ref<race_entrant> player_car_s;  // the script on "player_car"
    std::vector<ObjRef> all_flowers;  // registered, at most max_flowers
    int flower_count = 0;
    int verefy_rel = 0;
    int i = 0, i2 = 0;

    void start() override;
    void fixed_update() override;

    // A flower or cactus joins the distance switch. Beyond max_flowers it is
    // refused (false), with one log line for all refusals.
    bool add_flower(Object& flower);
    // The creator a flower registers with, or nullptr (logged) when the scene has none.
    static flowers_creator_s* of_scene(Scene& scene, const std::string& who);

private:
    void place_spot(Object& point, float b, float side);
    bool refused_logged_ = false;
};

}  // namespace sl
