#pragma once
#include <vector>

#include "platform/core/math.hpp"

typedef struct _cairo cairo_t;

namespace sl {

class CentreLine;

// The values the HUD's mini map works with (as its script names them).
// A car at world (x, z) shows at map (screen_size × (start_coords.x + z ×
// scales.x), screen_size × (start_coords.y + x × scales.y)) with screen_size
// = H × 0.0023, on a picture drawn H × 0.25 square: the picture's right is
// the world's +z, its bottom the world's +x (the track seen from above,
// turned a quarter to the right).
struct MiniMapCalibration {
    float global_size = 1.0f;
    float map_x = 0.02f, map_y = 0.02f;  // top left corner, fractions of H
    Vec2 start_coords{0};
    Vec2 scales{1};
    int flip_x = 1, flip_y = 1;
    bool rechange = false;
    bool map_correction = false;
};

// The track's map picture and its calibration. It keeps its own copy of the
// outline, so the picture can be painted after the track is built.
class MiniMap {
public:
    static constexpr int picture_size = 256;
    static constexpr float screen_factor = 0.0023f;  // screen_size per unit of H
    static constexpr float picture_factor = 0.25f;   // picture side per unit of H

    MiniMap(const CentreLine& line, float road_width);

    const MiniMapCalibration& calibration() const { return calibration_; }
    // Where a world point lies on the picture, 0..1 from its top left.
    Vec2 to_picture(Vec3 world) const;
    // Draws the map on a transparent picture_size square.
    void paint(cairo_t* cr) const;

private:
    std::vector<Vec2> outline_;     // the centre line on the picture, 0..1
    Vec2 start_a_{0}, start_b_{0};  // the start line's bar
    float road_width_;
    Vec2 min_{0};  // world (x, z) at the picture's top left
    float side_ = 1;
    MiniMapCalibration calibration_;
};

}  // namespace sl
