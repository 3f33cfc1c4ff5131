/*
 * Loads, registers and generates pictures through TextureLibrary and checks their sizes and their
 * pixels, which are expected premultiplied. The fixture gives each test a temporary asset root and
 * an empty log, so tests can count the errors that name a given picture. A picture's size stays in
 * its own units, while SVG and generated pictures get pixels for the screen height, with 720 as
 * scale 1. Preloading and the choice of asset root are covered here as well.
 */
#include <gtest/gtest.h>
#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/asset_path.hpp"
#include "platform/core/log.hpp"
#include "platform/render/image_preload.hpp"
#include "platform/render/texture_library.hpp"

#include "gui/write_png.hpp"

namespace sl {
namespace {

namespace fs = std::filesystem;

// An asset root of our own, with ui/ pictures written by the tests.
class TextureLibraryTest : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side out of each other's directory. The
    // captured log is emptied because the tests count its errors, and echo is off because several
    // of them provoke errors on purpose.
    void SetUp() override {
        root = fs::temp_directory_path() / ("sl_textures_" + std::to_string(::getpid()));
        fs::create_directories(root / "ui");
        Log::set_echo(false);
        Log::clear_capture();
    }
    // Echo is a setting of the whole process, so it has to be turned back on for the tests that
    // follow.
    void TearDown() override {
        fs::remove_all(root);
        Log::set_echo(true);
    }
    void write(const std::string& relative, const std::string& text) { std::ofstream(root / relative) << text; }
    static void expect_pixel(const RgbaImage& img, int x, int y, int r, int g, int b, int a) {
        // Stops before reading outside the image. The assertion returns from this helper alone;
        // the calling test carries on, marked as failed.
        ASSERT_TRUE(x < img.width && y < img.height);
        const std::uint8_t* p = img.at(x, y);
        EXPECT_NEAR(p[0], r, 2) << "at " << x << "," << y;
        EXPECT_NEAR(p[1], g, 2) << "at " << x << "," << y;
        EXPECT_NEAR(p[2], b, 2) << "at " << x << "," << y;
        EXPECT_NEAR(p[3], a, 2) << "at " << x << "," << y;
    }
    int errors_naming(const std::string& s) {
        int n = 0;
        // A line counts if it holds both the word "error" and the name, so other messages about
        // the same picture do not matter.
        for (const auto& l : Log::captured()) n += l.find("error") != std::string::npos && l.find(s) != std::string::npos;
        return n;
    }
    fs::path root;
};

// Left half opaque red, right half half-transparent blue.
const char* const two_halves = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
  <rect x="0" y="0" width="20" height="20" fill="#ff0000"/>
  <rect x="20" y="0" width="20" height="20" fill="#0000ff" fill-opacity="0.5"/>
</svg>)";

TEST_F(TextureLibraryTest, UiNamesRasteriseTheirSvgForTheScreenHeight) {
    write("ui/halves.svg", two_halves);
    TextureLibrary lib(root.string());
    EXPECT_TRUE(lib.known("ui/halves"));
    EXPECT_EQ(lib.size("ui/halves"), (TextureSize{40, 20}));

    RgbaImage img = lib.pixels("ui/halves");
    ASSERT_EQ(img.width, 40);
    // No screen height has been set yet, so the picture comes out at scale 1, one pixel per SVG
    // unit.
    ASSERT_EQ(img.height, 20);
    expect_pixel(img, 5, 10, 255, 0, 0, 255);
    expect_pixel(img, 30, 10, 0, 0, 128, 128);  // premultiplied

    lib.set_screen_height(1440);  // twice 720: twice the pixels, same size
    img = lib.pixels("ui/halves");
    EXPECT_EQ(img.width, 80);
    EXPECT_EQ(img.height, 40);
    expect_pixel(img, 70, 30, 0, 0, 128, 128);
    EXPECT_EQ(lib.size("ui/halves"), (TextureSize{40, 20}));
    EXPECT_EQ(Log::error_count(), 0);
}

TEST_F(TextureLibraryTest, UnknownOrBrokenPicturesLogOnceAndShowTheChecker) {
    write("ui/broken.svg", "<svg this is not");
    TextureLibrary lib(root.string());
    // Four ways to fail: no such ui picture, an SVG that does not parse, a name of no known form,
    // and a missing PNG. The three calls below all meet the failure, yet one error is expected in
    // total.
    for (const std::string name : {"ui/absent", "ui/broken", "nonsense", "missing.png"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(lib.known(name));
        EXPECT_EQ(lib.size(name), (TextureSize{0, 0}));
        const RgbaImage img = lib.pixels(name);
        // The checker's first square is opaque magenta.
        expect_pixel(img, 0, 0, 255, 0, 255, 255);
        EXPECT_EQ(errors_naming(name), 1);
    }
    EXPECT_EQ(errors_naming((root / "ui/broken.svg").string()), 1);  // the message names the file
}

TEST_F(TextureLibraryTest, RegisteredPixelsAreKeptPremultiplied) {
    TextureLibrary lib(root.string());
    const std::uint8_t rgba[] = {255, 255, 255, 255, 200, 100, 50, 128};
    lib.register_pixels("two", 2, 1, rgba);
    const RgbaImage img = lib.pixels("two");
    expect_pixel(img, 0, 0, 255, 255, 255, 255);
    // Colour is multiplied by alpha / 255: with alpha 128, 200 becomes 100, 100 becomes 50 and 50
    // becomes 25.
    expect_pixel(img, 1, 0, 100, 50, 25, 128);
    EXPECT_EQ(lib.size("two"), (TextureSize{2, 1}));

    // Four RGBA pixels need 16 bytes. The size mismatch is refused with an error and the name
    // stays unknown.
    lib.register_pixels("short", 2, 2, rgba);  // 8 bytes for 4 pixels
    EXPECT_EQ(errors_naming("short"), 1);
    EXPECT_FALSE(lib.known("short"));
}

// A file decoded ahead on its own thread comes out as a direct decode does,
// and the library keeps it as it is (premultiplied once, not twice).
TEST_F(TextureLibraryTest, PreloadedPicturesArePremultipliedOnce) {
    const std::uint8_t rgba[] = {255, 255, 255, 255, 200, 100, 50, 128};
    const std::string path = (root / "two.png").string(), missing = (root / "none.png").string();
    ASSERT_TRUE(test::write_png(path, 2, 1, rgba));
    // The missing file is queued too; its failure surfaces when it is taken, not here.
    ImagePreload::start({path, missing});
    std::string error;
    auto preloaded = ImagePreload::take(path, error);
    ASSERT_TRUE(preloaded) << error;
    expect_pixel(*preloaded, 1, 0, 100, 50, 25, 128);
    auto again = ImagePreload::take(path, error);  // handed over already: decoded now
    ASSERT_TRUE(again) << error;
    // Has to come before the move below, which gives the preloaded pixels away.
    EXPECT_EQ(again->pixels, preloaded->pixels);

    TextureLibrary lib(root.string());
    lib.register_image("two", std::move(*preloaded));
    const RgbaImage img = lib.pixels("two");
    expect_pixel(img, 0, 0, 255, 255, 255, 255);
    // A second premultiplication would leave about 50, 25, 13 here.
    expect_pixel(img, 1, 0, 100, 50, 25, 128);
    EXPECT_EQ(lib.size("two"), (TextureSize{2, 1}));

    // A failed decode returns nothing, and the message carries the path so that the file can be
    // found.
    EXPECT_FALSE(ImagePreload::take(missing, error));
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    lib.register_image("nothing", RgbaImage{});
    EXPECT_EQ(errors_naming("nothing"), 1);
    EXPECT_FALSE(lib.known("nothing"));
}

TEST_F(TextureLibraryTest, GeneratedPicturesPaintInTheirOwnUnitsAtScreenScale) {
    TextureLibrary lib(root.string());
    lib.register_generated("gauge", 30, 10, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0, 1, 0);
        cairo_rectangle(cr, 0, 0, 15, 10);  // the left half, in picture units
        cairo_fill(cr);
    });
    // 1080 / 720 = 1.5, so the 30 x 10 picture is painted on 45 x 15 pixels, while the paint
    // function keeps drawing in 30 x 10 units.
    lib.set_screen_height(1080);
    const RgbaImage img = lib.pixels("gauge");
    ASSERT_EQ(img.width, 45);
    ASSERT_EQ(img.height, 15);
    // The painted half ends at 15 x 1.5 = 22.5 pixels. Samples at 20 and 25 stay clear of the
    // blended column on that edge.
    expect_pixel(img, 20, 7, 0, 255, 0, 255);
    expect_pixel(img, 25, 7, 0, 0, 0, 0);
    EXPECT_EQ(lib.size("gauge"), (TextureSize{30, 10}));

    // A picture with no width is refused when registered, with one error.
    lib.register_generated("nothing", 0, 10, [](cairo_t*) {});
    EXPECT_EQ(errors_naming("nothing"), 1);
    EXPECT_FALSE(lib.known("nothing"));
    EXPECT_EQ(errors_naming("gauge"), 0);
}

TEST_F(TextureLibraryTest, PngFilesLoadByPathAndFileAddress) {
    // The second pixel is red with alpha 0, so premultiplying must clear its colour as well.
    const std::uint8_t rgba[] = {0, 0, 255, 255, 255, 0, 0, 0};
    const std::string path = (root / "splash1.png").string();
    ASSERT_TRUE(test::write_png(path, 2, 1, rgba));
    TextureLibrary lib(root.string());
    // The same file by absolute path, by file address, and by a name relative to the asset root.
    for (const std::string& name : std::vector<std::string>{path, "file://" + path, "splash1.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(lib.size(name), (TextureSize{2, 1}));
        const RgbaImage img = lib.pixels(name);
        expect_pixel(img, 0, 0, 0, 0, 255, 255);
        expect_pixel(img, 1, 0, 0, 0, 0, 0);
    }
    EXPECT_EQ(Log::error_count(), 0);
}

TEST(AssetPath, TheEnvironmentMovesTheAssetRoot) {
    ::unsetenv("SCRAPLINE_ASSETS");
    // The variable is read again on each call, since the answers here change within one process.
    // It is removed at the end because the environment is shared with the other tests.
    EXPECT_EQ(asset_path("ui/x.svg"), std::string(SL_SOURCE_DIR) + "/assets/ui/x.svg");
    ::setenv("SCRAPLINE_ASSETS", "/opt/scrapline/data/", 1);
    // The root's trailing slash must not be doubled in the joined path.
    EXPECT_EQ(asset_path("ui/x.svg"), "/opt/scrapline/data/ui/x.svg");
    ::setenv("SCRAPLINE_ASSETS", "", 1);
    EXPECT_EQ(asset_root(), std::string(SL_SOURCE_DIR) + "/assets");
    ::unsetenv("SCRAPLINE_ASSETS");
}

}  // namespace
}  // namespace sl
