#pragma once
#include "race/car_wreck.hpp"

namespace sl {

class RigidBody;

// An opponent's burning wreck: thrown up at its creation, pulled down
// harder than gravity while airborne, gone after 400 steps.
class enemy_car_end_s : public car_wreck {
public:
    static constexpr int lifetime = 400;
    RigidBody* my_rigidbody = nullptr;

    enemy_car_end_s() : car_wreck(lifetime) {}
    void start() override;
    void fixed_update() override;
};

}  // namespace sl
