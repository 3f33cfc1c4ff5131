/*
 * Makes pictures in one form, premultiplied R, G, B, A bytes packed without gaps between rows,
 * from three sources: straight-alpha bytes, a cairo drawing callback and a computed checker. Each
 * function returns an image that owns its pixels. When cairo cannot make a surface the image keeps
 * its initial 0 x 0 size, so callers can tell by empty().
 */
#include "platform/render/rgba_image.hpp"

#include <cairo.h>

#include <cstring>

namespace sl {

RgbaImage RgbaImage::from_straight(int width, int height, std::span<const std::uint8_t> rgba) {
    RgbaImage img;
    img.width = width;
    img.height = height;
    img.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < img.pixels.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        // Adding 127 rounds to nearest: colour 3 at alpha 128 gives (384 + 127) / 255 = 2, where
        // plain division would give 1.
        for (int c = 0; c < 3; ++c) img.pixels[i + c] = static_cast<std::uint8_t>((rgba[i + c] * a + 127) / 255);
        img.pixels[i + 3] = static_cast<std::uint8_t>(a);
    }
    return img;
}

RgbaImage RgbaImage::paint(int width, int height, double scale, const std::function<void(cairo_t*)>& paint) {
    RgbaImage img;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through a surface in an error state, not a null pointer, so it is
    // destroyed here too.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return img;
    }
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    paint(cr);
    cairo_destroy(cr);
    // Finishes any drawing cairo still holds back; the bytes read below might miss it otherwise.
    cairo_surface_flush(surface);

    // Cairo keeps premultiplied 0xAARRGGBB words; we keep R, G, B, A bytes.
    img.width = width;
    img.height = height;
    img.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // Source rows are cairo's stride apart, which need not be width * 4; the output rows are
        // packed.
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        std::uint8_t* out = &img.pixels[static_cast<std::size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x) {
            std::uint32_t argb;
            // The word is in the machine's byte order, so taking channels by shifts works on
            // either endianness; memcpy avoids an aliased read.
            std::memcpy(&argb, row + x * 4, 4);
            out[x * 4 + 0] = static_cast<std::uint8_t>(argb >> 16);
            out[x * 4 + 1] = static_cast<std::uint8_t>(argb >> 8);
            out[x * 4 + 2] = static_cast<std::uint8_t>(argb);
            out[x * 4 + 3] = static_cast<std::uint8_t>(argb >> 24);
        }
    }
    cairo_surface_destroy(surface);
    return img;
}

RgbaImage RgbaImage::missing_checker() {
    constexpr int size = 32, cell = 8;
    RgbaImage img;
    img.width = img.height = size;
    img.pixels.resize(size * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The cells' column and row add up to an even number for magenta: pixel (8, 0) is 1 +
            // 0, black; (8, 8) is 1 + 1, magenta.
            const bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
            std::uint8_t* p = &img.pixels[(y * size + x) * 4];
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    return img;
}

}  // namespace sl
