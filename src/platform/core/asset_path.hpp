#pragma once
#include <string>
#include <vector>

namespace sl {

// Where the game's data files (tracks/, ui/) were looked for, in order, and
// the first of those places that holds them.
struct AssetRootSearch {
    std::string root;  // empty: none of the places holds the data
    std::vector<std::string> looked_at;
};

// $SCRAPLINE_ASSETS when set and not empty (then no other place is tried);
// else the source tree's assets/ when this program runs from its build tree;
// else ../share/scrapline beside the program (an installed game).
AssetRootSearch find_asset_root();

// "no game data (tracks/ and ui/) in A, B or C": what a failed search looked at.
std::string no_assets_message(const AssetRootSearch& search);

// The asset root found, or the first place looked at when none holds the data.
std::string asset_root();

// A file below the asset root, e.g. asset_path("ui/button.svg").
std::string asset_path(const std::string& relative);

}  // namespace sl
