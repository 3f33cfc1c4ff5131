#pragma once
#include <optional>
#include <string>

#include "platform/render/rgba_image.hpp"

namespace sl {

// Reads a PNG or JPG file (stb_image). Empty, with `error` naming the file
// and the reason, when it cannot.
std::optional<RgbaImage> load_image_file(const std::string& path, std::string& error);

}  // namespace sl
