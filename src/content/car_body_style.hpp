#pragma once
#include "platform/core/math.hpp"

namespace sl {

enum class CarShape { Buggy, Muscle, Wedge, Truck, Phantom, Monster, Hearse };

// The proportions and colours of one car body. Car space: x right, y up,
// z forward; the origin lies between the axles at the height of the wheel
// centres, so the body rests with its wheels on the road at y = -wheel_radius.
struct CarBodyStyle {
    CarShape shape = CarShape::Buggy;
    Vec4 paint{1}, trim{0.2f, 0.2f, 0.2f, 1}, accent{1};
    float wheel_radius = 0.48f;
    float wheel_width = 0.4f;
    float track = 0.9f;        // half the distance between left and right wheels
    float front_axle = 1.35f;  // z of the front wheels
    float rear_axle = -1.35f;  // z of the rear wheels
    float length = 4.2f, width = 2.0f, height = 1.3f;  // the solid box, from the road up
    // A car on its roof rests on the box's top: height - wheel_radius stays
    // well under 1.5, the reach of the stuck check's probe along the car's up.
    float turret_y = 1.0f, turret_z = -0.2f;
    // Steering pivots whose own z axis is the world's up, and rear wheels that
    // spin about their own z: some opponent bodies are rigged that way.
    bool pivots_turn_about_z = false;
    bool rear_wheels_spin_about_z = false;

    float ground() const { return -wheel_radius; }
};

// The five player bodies (index = car number, classes F, D, C, B, A) and the
// seven opponent bodies.
class CarBodyCatalog {
public:
    static constexpr int player_bodies = 5;
    static constexpr int rival_bodies = 7;

    static const CarBodyStyle& player(int car_number);
    static const CarBodyStyle& rival(int body);
    // The weapon kind (1..5) a player body carries.
    static int player_weapon(int car_number) { return car_number + 1; }
};

}  // namespace sl
