/*
 * Finds the folder with the game's data and builds paths below it. find_asset_root() tries the
 * candidate places and records each one, asset_root() reduces the result to a single folder, and
 * asset_path() appends to that. The search runs anew on each call; only the program's own folder
 * is remembered.
 */
#include "platform/core/asset_path.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace sl {
namespace {
namespace fs = std::filesystem;

bool holds_assets(const fs::path& dir) {
    std::error_code ec;
    // The error_code overloads turn a missing or unreadable folder into a plain no instead of an
    // exception.
    return fs::is_directory(dir / "tracks", ec) && fs::is_directory(dir / "ui", ec);
}

// The folder of the running program; empty when /proc cannot say.
const fs::path& program_dir() {
    static const fs::path dir = [] {
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        return ec ? fs::path() : exe.parent_path();
    }();
    return dir;
}

bool inside(const fs::path& path, const fs::path& folder) {
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(path, ec);
    if (ec) return false;
    const fs::path f = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    // Compares whole path components, so /a/build2 is not inside /a/build, while /a/build itself
    // is. Both sides are made canonical first, so symbolic links and dots do not mislead it.
    const auto [fend, pend] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
    return fend == f.end();
}
}  // namespace

AssetRootSearch find_asset_root() {
    AssetRootSearch s;
    if (const char* env = std::getenv("SCRAPLINE_ASSETS"); env && *env) {
        s.looked_at.push_back(env);
        if (holds_assets(env)) s.root = env;
        // Returns even when the folder lacks the data, leaving root empty, so a wrong setting is
        // reported rather than hidden by another place.
        return s;
    }
    const fs::path& here = program_dir();
    const fs::path source = SL_SOURCE_DIR "/assets";
    if (here.empty() || inside(here, SL_BUILD_DIR)) {
        s.looked_at.push_back(source.string());
        if (holds_assets(source)) {
            s.root = source.string();
            return s;
        }
    }
    if (!here.empty()) {
        // For a program in /opt/game/bin this gives /opt/game/share/scrapline.
        const fs::path installed = (here.parent_path() / "share" / "scrapline").lexically_normal();
        s.looked_at.push_back(installed.string());
        if (holds_assets(installed)) s.root = installed.string();
    }
    return s;
}

std::string no_assets_message(const AssetRootSearch& search) {
    std::string places;
    for (std::size_t i = 0; i < search.looked_at.size(); ++i) {
        if (i > 0) places += i + 1 == search.looked_at.size() ? " or " : ", ";
        places += search.looked_at[i];
    }
    if (places.empty()) places = "no place (the program cannot find its own folder)";
    return "no game data (tracks/ and ui/) in " + places + "; set SCRAPLINE_ASSETS to the folder that holds them";
}

std::string asset_root() {
    AssetRootSearch s = find_asset_root();
    if (!s.root.empty() || s.looked_at.empty()) return s.root;
    // Gives callers a definite path to name in their own errors when the data is missing.
    return s.looked_at.front();
}

std::string asset_path(const std::string& relative) {
    std::string root = asset_root();
    if (relative.empty()) return root;
    // A root that already ends in a slash does not get a second one.
    if (!root.empty() && root.back() != '/') root += '/';
    return root + relative;
}

}  // namespace sl
