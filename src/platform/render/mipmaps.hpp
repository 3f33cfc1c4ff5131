#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace sl {

// One level of a mip chain: `channels` bytes a pixel, rows packed.
struct MipLevel {
    int width = 0, height = 0;
    std::vector<std::uint8_t> bytes;
};

// The next level down: half the size (at least 1), each pixel the rounded
// mean of its 2 × 2 block. Premultiplied colour averages correctly this way.
MipLevel half_level(int width, int height, int channels, std::span<const std::uint8_t> bytes);

// Uploads the bound GL_TEXTURE_2D's whole chain, made on the CPU: the
// driver's own glGenerateMipmap is slow to start on software GL.
// `format` is GL_RED (1 channel) or GL_RGBA (4).
void upload_mipmapped(unsigned internal_format, unsigned format, int width, int height,
                      std::span<const std::uint8_t> bytes);

}  // namespace sl
