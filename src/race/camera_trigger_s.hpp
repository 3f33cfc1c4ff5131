#pragma once
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/physics/ray_hit.hpp"

namespace sl {

class player_car_s;

// A camera-lift probe of the track: while the player's car passes under it
// (its ray down to the car's height meets the car) the chase camera rises
// by 0.1 a step up to 2 above its usual height, and sinks back the same way.
class camera_trigger_s : public Behaviour {
public:
    Ref<sl::player_car_s> player_car_s;
    RayHit ray_down;  // nothing while the car is not below the probe
    int in_coll = 0;

    void start() override;
    void fixed_update() override;
    void on_trigger_stay(Collider&) override { in_coll = 1; }
};

}  // namespace sl
