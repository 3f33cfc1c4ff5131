/*
 * Decodes a PNG or JPEG into an RgbaImage with stb_image, whose implementation is compiled in here
 * with internal linkage so it cannot clash with another copy at link time.
 */
#include "platform/render/image_file.hpp"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace sl {

std::optional<RgbaImage> load_image_file(const std::string& path, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, hence w * h * 4 bytes
    // below; `channels` receives the file's own count.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = path + ": " + stbi_failure_reason();
        return std::nullopt;
    }
    RgbaImage img = RgbaImage::from_straight(w, h, {data, static_cast<std::size_t>(w) * h * 4});
    stbi_image_free(data);
    return img;
}

}  // namespace sl
