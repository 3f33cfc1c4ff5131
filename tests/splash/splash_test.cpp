#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "content/game_scenes.hpp"
#include "foundation/gui_fixture.hpp"
#include "platform/gui/gui.hpp"
#include "splash/tovel_splash_script.hpp"

using namespace sl;
using sl::testing_gui::GuiFixture;

namespace {

// A splash over a folder of our own, with a stand-in menu that records the
// frame it was asked for on.
class SplashTest : public GuiFixture {
protected:
    SplashTest() {
        std::filesystem::create_directories(folder());
        // Only the first load is noted: menu_frame keeps its value until a test sets it back to
        // -1.
        e.scenes().add("scene_base", [this](Scene&) {
            if (menu_frame < 0) menu_frame = e.time.frame_count;  // frames so far: the asking frame's number
        });
    }
    // make_splash() gives the script the parent folder as its path, so pictures must lie in this
    // splash folder below it.
    std::filesystem::path folder() const { return profile_file.dir / "splash"; }

    void write_jpg(const char* name) const {
        std::vector<unsigned char> rgb(64 * 36 * 3, 200);
        ASSERT_TRUE(stbi_write_jpg((folder() / name).c_str(), 64, 36, 3, rgb.data(), 90));
    }
    // Begins with the JPEG start marker, so the name and the opening bytes look right and only the
    // decoding fails.
    void write_garbage(const char* name) const {
        std::ofstream((folder() / name).string(), std::ios::binary) << "\xff\xd8 not a picture at all";
    }
    tovel_splash_script& make_splash() {
        auto& s = make<tovel_splash_script>("splash");
        s.path = profile_file.dir.string();
        s.black = Texture("ui/splash_black");
        return s;
    }
    // Frames until the menu is asked for (or `limit` frames); the asking frame's number.
    std::int64_t run_until_menu(int limit = 700) {
        // The limit ends the loop when the menu is not asked for; the result is then -1.
        for (int f = 0; f < limit && menu_frame < 0; ++f) frame();
        return menu_frame;
    }

    std::int64_t menu_frame = -1;
};

struct PictureCase {
    const char* name;
    bool splash1, splash2, corrupt_splash2;
    std::int64_t menu_frame;
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class SplashTimingTest : public SplashTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(SplashTimingTest, TheMenuIsAskedForOnAnExactFrame) {
    const PictureCase c = GetParam();
    if (c.splash1) write_jpg("splash1.jpg");
    if (c.splash2) write_jpg("splash2.jpg");
    if (c.corrupt_splash2) write_garbage("splash2.jpg");
    auto& s = make_splash();
    float lowest = 1, highest = 0;
    // A loop of its own rather than run_until_menu(), because the alpha has to be sampled after
    // each frame.
    for (int f = 0; f < 700 && menu_frame < 0; ++f) {
        frame();
        lowest = std::min(lowest, s.alpha);
        highest = std::max(highest, s.alpha);
    }
    EXPECT_EQ(menu_frame, c.menu_frame);
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_EQ(s.splash2_exists, c.splash2 ? 1 : 0);
    EXPECT_EQ(s.splash1_exists, c.splash1 ? 1 : 0);
    // One line only: the failed decode must not be tried and logged again on later frames.
    if (c.corrupt_splash2) {
        const auto& lines = Log::captured();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.find("does not decode") != std::string::npos; }),
                  1);
    }
}

// The last field is the expected frame. A corrupt splash2 counts as absent, hence 252 as with
// only_splash1; both pictures take 501 frames, not the sum of 250 and 252.
INSTANTIATE_TEST_SUITE_P(Pictures, SplashTimingTest,
                         ::testing::Values(PictureCase{"none", false, false, false, 1},
                                           PictureCase{"only_splash2", false, true, false, 250},
                                           PictureCase{"only_splash1", true, false, false, 252},
                                           PictureCase{"both", true, true, false, 501},
                                           PictureCase{"corrupt_splash2", true, false, true, 252}),
                         [](const auto& info) { return std::string(info.param.name); });

// Frames add up through the test: 20 for the first fade, 200 still clear, 230 black, 270 on the
// second picture and 290 with it faded in. An alpha of 0 is a clear picture and 1 is full black.
TEST_F(SplashTest, EachPictureFadesInFromBlackAndOutAgain) {
    write_jpg("splash1.jpg");
    write_jpg("splash2.jpg");
    auto& s = make_splash();
    frames(20);
    EXPECT_LE(s.alpha, 1e-5f) << "the first picture is in after 20 frames";
    ASSERT_EQ(drawn_with((folder() / "splash2.jpg").string()).size(), 1u);
    frames(180);  // step 80
    EXPECT_LE(s.alpha, 1e-5f);
    frames(30);
    EXPECT_GE(s.alpha, 1 - 1e-5f) << "black between the pictures";
    frames(40);  // step 108
    EXPECT_EQ(drawn_with((folder() / "splash1.jpg").string()).size(), 1u);
    EXPECT_TRUE(drawn_with((folder() / "splash2.jpg").string()).empty());
    frames(20);
    EXPECT_LE(s.alpha, 1e-5f);
    EXPECT_EQ(e.time.target_frame_rate, 40);
}

TEST_F(SplashTest, SpaceOrAClickGoesStraightToTheMenu) {
    write_jpg("splash1.jpg");
    write_jpg("splash2.jpg");
    make_splash();
    frames(30);
    e.input.press(Key::Space);
    EXPECT_EQ(run_until_menu(), 31);

    menu_frame = -1;  // the stand-in menu is loaded now: a second splash on it
    make_splash();
    frames(3);
    click();
    // frame_count goes on from the first splash, so the expected number is the next frame, not a
    // fixed one.
    const std::int64_t clicked = e.time.frame_count + 1;
    EXPECT_EQ(run_until_menu(), clicked);
}

TEST(SplashRun, TheMenuAfterTheSplashRunsAtSixtyFrames) {
    Log::set_echo(false);
    testing_gui::TempProfile profile_file;
    setenv("SCRAPLINE_ASSETS", profile_file.dir.c_str(), 1);  // no pictures there
    {
        Engine e;
        register_game_scenes(e);
        ASSERT_TRUE(e.load_scene_now("scene_splash"));
        EXPECT_EQ(e.time.target_frame_rate, 40);
        // Without pictures the menu is asked for on frame 1, so one frame is enough.
        e.frame(1.0 / 60.0);
        EXPECT_EQ(e.scene().name(), "scene_base");
        EXPECT_EQ(e.time.target_frame_rate, 60);
        EXPECT_EQ(profile().get_int("money"), 5000) << "the splash scene writes the first-launch values";
    }
    unsetenv("SCRAPLINE_ASSETS");
    Log::set_echo(true);
}

}  // namespace
