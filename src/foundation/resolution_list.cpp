/*
 * Maps the 0..1 resolution value to one of ten screen sizes; the text and the stored setting go
 * through the same range, so an index from here always fits the list.
 */
#include "foundation/resolution_list.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/clamped_read.hpp"

namespace sl {
namespace {
constexpr float first_launch_resolution = 0.4f;
}  // namespace

const std::array<Vec2, 10>& screen_size_list() {
    static const std::array<Vec2, 10> sizes = {Vec2(640, 480),  Vec2(800, 600),  Vec2(1024, 768), Vec2(1152, 864),
                                               Vec2(1280, 720), Vec2(1280, 768), Vec2(1280, 800), Vec2(1360, 768),
                                               Vec2(1366, 768), Vec2(1600, 900)};
    return sizes;
}

int resolution_index(float resolution) {
    // Only NaN differs from itself. It is replaced first because clamp() would let it through to
    // the int cast.
    if (!(resolution == resolution)) resolution = first_launch_resolution;
    // 0.4 x 9 = 3.6 rounds up to entry 4, 1280 x 720; just 0 itself gives entry 0.
    const float index = std::ceil(std::clamp(resolution, 0.0f, 1.0f) * 9.0f);
    return std::clamp(static_cast<int>(index), 0, 9);
}

float stored_resolution() { return clamped_float("resolution", 0, 1, first_launch_resolution); }

std::string resolution_text(float resolution) {
    const Vec2 size = screen_size_list()[static_cast<std::size_t>(resolution_index(resolution))];
    return std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
}

}  // namespace sl
