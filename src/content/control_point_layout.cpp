/*
 * Divides the centre line into equal steps and derives from the frame at each one a lifted point,
 * a heading, a line across the road and a turn class.
 */
#include "content/control_point_layout.hpp"

#include <cmath>

#include "content/centre_line.hpp"

namespace sl {

int ControlPointLayout::turn_for_curvature(float curvature) {
    const float k = std::abs(curvature);
    // Curvature is 1 / radius and the tighter limit is tested first: radius 100 gives 0.7, then
    // 1.6, so turn 1.
    if (k * tight_radius > 1.0f) return 2;
    if (k * curve_radius > 1.0f) return 1;
    return 0;
}

std::vector<ControlPointPlace> ControlPointLayout::lay_out(const CentreLine& line, int count, float road_width) {
    std::vector<ControlPointPlace> out;
    const float half = road_width * 0.5f - wall_inset;
    for (int k = 0; k < count; ++k) {
        // Divided by count, not count - 1: four points on 1000 stand at 0, 250, 500 and 750.
        const float s = line.length() * static_cast<float>(k) / static_cast<float>(count);
        const TrackFrame f = line.at(s);
        ControlPointPlace p;
        p.index = k;
        p.s = s;
        p.position = f.position + Vec3(0, lift, 0);
        p.yaw = f.yaw();
        p.ray_start = p.position - f.right * half;
        p.ray_end = p.position + f.right * half;
        p.turn = turn_for_curvature(line.mean_curvature(s, curve_window));
        out.push_back(p);
    }
    return out;
}

}  // namespace sl
