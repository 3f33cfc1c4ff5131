#pragma once
#include <vector>

#include "platform/core/math.hpp"

namespace sl {

class CentreLine;

// Where one control point stands and the line it lays across the road.
struct ControlPointPlace {
    int index = 0;
    float s = 0;        // distance from the finish line along the centre line
    Vec3 position{0};   // above the road's centre
    float yaw = 0;      // driving direction, degrees
    Vec3 ray_start{0};  // left end of the line across the road
    Vec3 ray_end{0};    // right end
    int turn = 0;       // 0 straight, 1 curve, 2 tight curve
};

// Control points at equal distances along the centre line, point 0 on the
// finish line, each with a line across the road that keeps clear of the walls.
class ControlPointLayout {
public:
    static constexpr float lift = 1.0f;        // above the road surface
    static constexpr float wall_inset = 3.0f;  // line ends this far inside the walls
    static constexpr float curve_radius = 160.0f;  // below this: turn 1
    static constexpr float tight_radius = 70.0f;   // below this: turn 2
    static constexpr float curve_window = 30.0f;   // curvature is averaged over this length

    static std::vector<ControlPointPlace> lay_out(const CentreLine& line, int count, float road_width);
    static int turn_for_curvature(float curvature);
};

}  // namespace sl
