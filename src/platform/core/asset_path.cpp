#include "platform/core/asset_path.hpp"

#include <cstdlib>

namespace sl {

std::string asset_root() {
    const char* env = std::getenv("SCRAPLINE_ASSETS");
    if (env && *env) return env;
    return SL_SOURCE_DIR "/assets";
}

std::string asset_path(const std::string& relative) {
    std::string root = asset_root();
    if (relative.empty()) return root;
    if (root.back() != '/') root += '/';
    return root + relative;
}

}  // namespace sl
