#pragma once
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"

namespace sl {

class player_car_s;

// On an impact's sound object: plays it at the player's effect volume.
class sound_bullet_exp_s : public Behaviour {
public:
    Ref<player_car_s> car_s;

    void start() override;
};

}  // namespace sl
