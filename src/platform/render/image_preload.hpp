#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/render/rgba_image.hpp"

namespace sl {

// Picture files decoded ahead of need, each on a thread of its own: start()
// them early (while the window opens), take() each where it is wanted.
class ImagePreload {
public:
    // Starts decoding `paths` (a path already started is left as it is).
    static void start(const std::vector<std::string>& paths);
    // The picture at `path`: its decode from start(), waited for, or decoded
    // now when none was started. Empty, with `error` set, when it cannot be
    // read (as load_image_file()). The preloaded copy is handed over, not kept.
    static std::optional<RgbaImage> take(const std::string& path, std::string& error);
};

}  // namespace sl
