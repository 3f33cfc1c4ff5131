/*
 * Checks how the game's data folder is found: in SCRAPLINE_ASSETS when that is set, otherwise in
 * the source tree's assets folder, and how a failed search is worded. The fixture gives its tests
 * a fresh temporary directory and unsets the variable afterwards, because the environment belongs
 * to the whole process. The message test touches no disk and fills in the search result by hand.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/core/asset_path.hpp"

using namespace sl;
namespace fs = std::filesystem;

namespace {

class AssetRoot : public ::testing::Test {
protected:
    AssetRoot() {
        std::string tmpl = (fs::temp_directory_path() / "sl_assets_XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs a writable buffer and the path
        // is copied only afterwards.
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        dir = tmpl;
    }
    ~AssetRoot() override {
        ::unsetenv("SCRAPLINE_ASSETS");
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the process.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(AssetRoot, TheEnvironmentWinsAndIsTheOnlyPlaceThenLookedAt) {
    fs::create_directories(dir / "tracks");
    fs::create_directories(dir / "ui");
    ::setenv("SCRAPLINE_ASSETS", dir.c_str(), 1);
    AssetRootSearch s = find_asset_root();
    EXPECT_EQ(s.root, dir.string());
    EXPECT_EQ(s.looked_at, std::vector<std::string>{dir.string()});

    // A folder without the game's data is not silently passed over for another.
    fs::remove(dir / "ui");
    s = find_asset_root();
    EXPECT_EQ(s.root, "");
    EXPECT_EQ(s.looked_at, std::vector<std::string>{dir.string()});
    EXPECT_EQ(no_assets_message(s),
              "no game data (tracks/ and ui/) in " + dir.string() + "; set SCRAPLINE_ASSETS to the folder that holds them");
    EXPECT_EQ(asset_path("ui/x.svg"), dir.string() + "/ui/x.svg") << "errors still name the file asked for";
}

TEST_F(AssetRoot, ABuildTreeProgramUsesTheSourceTree) {
    ::unsetenv("SCRAPLINE_ASSETS");
    const AssetRootSearch s = find_asset_root();
    EXPECT_EQ(s.root, std::string(SL_SOURCE_DIR) + "/assets");
    EXPECT_EQ(s.looked_at.size(), 1u);
}

TEST(AssetRootMessage, NamesEveryPlaceInOrder) {
    AssetRootSearch s;
    s.looked_at = {"/src/assets", "/opt/share/scrapline"};
    // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
    // advice after the semicolon open.
    EXPECT_EQ(no_assets_message(s).rfind("no game data (tracks/ and ui/) in /src/assets or /opt/share/scrapline;", 0), 0u);
    s.looked_at.push_back("/x");
    EXPECT_EQ(no_assets_message(s).rfind("no game data (tracks/ and ui/) in /src/assets, /opt/share/scrapline or /x;", 0),
              0u);
}

}  // namespace
