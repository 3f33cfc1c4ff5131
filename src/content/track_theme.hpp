#pragma once
#include <string>

#include "platform/core/math.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

// The look of a race scene: sky, light, ground, road colours and walls.
struct TrackTheme {
    std::string name;

    Color sky_top, sky_horizon, sky_bottom;
    Color fog_color;
    float fog_start = 80, fog_end = 520;
    Color ambient;
    Vec3 sun_euler{50, 30, 0};  // pitch down, yaw
    Color sun_color{1, 0.96f, 0.88f, 1};
    float sun_intensity = 1;

    Vec4 ground_near, ground_far;  // terrain beside the road and far away
    float hills = 0;               // height of the distant terrain
    float hills_from = 120;        // distance from the road where it starts to rise
    bool sea = false;              // water beyond the beach

    Vec4 asphalt, shoulder, kerb_a, kerb_b, marking;
    std::string wall_style;
};

}  // namespace sl
