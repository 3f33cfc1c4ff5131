#pragma once
#include <array>

#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"

namespace sl {

class Scene;

// The car dealer's hall of the shop and the garage: floor, back wall with the
// game's sign, hanging spot lamps with their light pools, and the five player
// bodies "car_mesh1" .. "car_mesh5" on turntables.
class ShowroomBuilder {
public:
    static constexpr float car_spacing = 7.0f;

    // The hall with the cars in a row along x (the shop), or all five on one
    // stand at x = 0 (the garage, where only the owned one stays).
    static std::array<ObjRef, 5> build(Scene& scene, bool in_a_row);

    // Where the camera looks at car x from.
    static Vec3 camera_position(float car_x);
    static Vec3 camera_euler();
};

}  // namespace sl
