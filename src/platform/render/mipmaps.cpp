/*
 * Makes a texture's smaller levels on the CPU and uploads them to the bound texture one by one.
 * Each level is halved from the one before, beginning with the caller's bytes, until both sides
 * are 1.
 */
#include "platform/render/mipmaps.hpp"

#include <epoxy/gl.h>

#include <algorithm>

namespace sl {

MipLevel half_level(int width, int height, int channels, std::span<const std::uint8_t> bytes) {
    // Odd sizes round down: 5 wide gives 2, and the fifth column is not read.
    MipLevel out{std::max(1, width / 2), std::max(1, height / 2), {}};
    out.bytes.resize(std::size_t(out.width) * out.height * channels);
    const std::size_t row = std::size_t(width) * channels;
    for (int y = 0; y < out.height; ++y) {
        const std::uint8_t* r0 = bytes.data() + std::size_t(2 * y) * row;
        // A single row stands in for both rows of the block, which keeps the read inside the
        // buffer.
        const std::uint8_t* r1 = height > 1 ? r0 + row : r0;
        std::uint8_t* dst = out.bytes.data() + std::size_t(y) * out.width * channels;
        for (int x = 0; x < out.width; ++x) {
            const std::size_t a = std::size_t(2 * x) * channels;
            const std::size_t b = width > 1 ? a + channels : a;
            // The sum is done in int, so four bytes cannot overflow; adding 2 rounds, so a sum of
            // 3 gives 1.
            for (int c = 0; c < channels; ++c)
                *dst++ = std::uint8_t((r0[a + c] + r0[b + c] + r1[a + c] + r1[b + c] + 2) / 4);
        }
    }
    return out;
}

void upload_mipmapped(unsigned internal_format, unsigned format, int width, int height,
                      std::span<const std::uint8_t> bytes) {
    const int channels = format == GL_RED ? 1 : 4;
    // Rows are packed, and GL's default alignment of 4 would misread a one-channel row 3 pixels
    // wide.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(internal_format), width, height, 0, format, GL_UNSIGNED_BYTE, bytes.data());
    MipLevel level;
    for (int i = 1; width > 1 || height > 1; ++i) {
        level = half_level(width, height, channels, i == 1 ? bytes : std::span<const std::uint8_t>(level.bytes));
        width = level.width;
        height = level.height;
        glTexImage2D(GL_TEXTURE_2D, i, GLint(internal_format), width, height, 0, format, GL_UNSIGNED_BYTE,
                     level.bytes.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

}  // namespace sl
