/*
 * Rasterises an SVG at 64 × 64, converts its pixels to the alpha form SDL expects and hands them
 * to the window as its icon.
 */
#include "platform/render/window_icon.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "platform/core/log.hpp"
#include "platform/render/svg_document.hpp"

namespace sl {

void set_window_icon(SDL_Window* window, const std::string& svg_path) {
    constexpr int size = 64;
    std::string error;
    const auto svg = SvgDocument::load(svg_path, error);
    if (!svg) {
        Log::error("window icon: " + error);
        return;
    }
    RgbaImage image = svg->rasterise(size, size);
    // SDL wants straight alpha; the rasteriser gives premultiplied.
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        const unsigned a = image.pixels[i + 3];
        // Skipping 0 avoids dividing by zero, and 255 would change nothing. Otherwise 64 at alpha
        // 128 becomes 127.
        if (a == 0 || a == 255) continue;
        for (std::size_t c = 0; c < 3; ++c) image.pixels[i + c] = std::uint8_t(std::min(255u, image.pixels[i + c] * 255u / a));
    }
    // The surface borrows `image`'s memory, so `image` must stay alive and unresized until the
    // surface is freed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::error(std::string("window icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace sl
