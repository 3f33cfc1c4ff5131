#pragma once
#include <string>

namespace sl {

// The folder of the game's data files: $SCRAPLINE_ASSETS when set and not
// empty, else the source tree's assets/.
std::string asset_root();

// A file below the asset root, e.g. asset_path("ui/button.svg").
std::string asset_path(const std::string& relative);

}  // namespace sl
