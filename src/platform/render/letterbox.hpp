#pragma once
#include "platform/core/math.hpp"

namespace sl {

// Where the game's W x H picture sits in a window: the largest rectangle of
// the game's aspect that fits, centred, bars on the other sides.
// Window pixels, origin at the top left.
struct ViewRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ViewRect&) const = default;
};

ViewRect letterbox(int window_width, int window_height, int game_width, int game_height);

// A window pixel (origin top left, y down) to a game pixel (origin bottom
// left, y up, as the game's input formulas expect). Points on the bars map
// outside 0..W / 0..H.
Vec2 window_to_game_point(const ViewRect& view, int game_width, int game_height, float wx, float wy);

}  // namespace sl
