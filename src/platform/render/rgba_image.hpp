#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

typedef struct _cairo cairo_t;

namespace sl {

// A picture in memory: premultiplied RGBA bytes, rows from the top.
struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    const std::uint8_t* at(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }

    // From straight (not premultiplied) RGBA; `rgba` holds width × height × 4 bytes.
    static RgbaImage from_straight(int width, int height, std::span<const std::uint8_t> rgba);
    // Runs `paint` on a transparent cairo canvas of width × height pixels,
    // its user space scaled by `scale` (paint in unscaled units).
    static RgbaImage paint(int width, int height, double scale, const std::function<void(cairo_t*)>& paint);
    // The picture drawn for names that cannot be loaded: a magenta and black checker.
    static RgbaImage missing_checker();
};

}  // namespace sl
