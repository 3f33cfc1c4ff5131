/*
 * Fits the game's picture into a window by the smaller of the two axis scales, and maps window
 * points back to game pixels.
 */
#include "platform/render/letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace sl {

ViewRect letterbox(int ww, int wh, int gw, int gh) {
    ViewRect r;
    if (ww <= 0 || wh <= 0 || gw <= 0 || gh <= 0) return r;
    // A 1280 × 720 game in a 1920 × 1200 window: min(1.5, 1.67) = 1.5, so 1920 × 1080 at y = 60.
    const double scale = std::min(double(ww) / gw, double(wh) / gh);
    r.width = std::clamp(int(std::lround(gw * scale)), 1, ww);
    r.height = std::clamp(int(std::lround(gh * scale)), 1, wh);
    r.x = (ww - r.width) / 2;
    r.y = (wh - r.height) / 2;
    return r;
}

Vec2 window_to_game_point(const ViewRect& v, int gw, int gh, float wx, float wy) {
    // An empty view would divide by zero, so only y is flipped.
    if (v.width <= 0 || v.height <= 0) return Vec2(wx, float(gh) - wy);
    const float gx = (wx - float(v.x)) * float(gw) / float(v.width);
    const float gy_down = (wy - float(v.y)) * float(gh) / float(v.height);
    return Vec2(gx, float(gh) - gy_down);
}

}  // namespace sl
