#include <epoxy/gl.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <memory>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/render/gui_renderer.hpp"
#include "platform/render/offscreen_gl.hpp"
#include "platform/render/texture_library.hpp"

#include "gui/write_png.hpp"

namespace sl {
namespace {

constexpr int W = 320, H = 180;

// One offscreen context for the suite (it runs under Xvfb with Mesa;
// without a display it skips).
class GuiRendererGl : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY")) return;
        gl = std::make_unique<OffscreenGl>(W, H);
        if (!gl->error().empty()) return;
        textures = std::make_unique<TextureLibrary>();
        renderer = std::make_unique<GuiRenderer>(*textures);
        const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
        textures->register_pixels("white", 4, 4, white);
    }
    static void TearDownTestSuite() {
        renderer.reset();
        textures.reset();
        gl.reset();
    }
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        ASSERT_TRUE(gl->error().empty()) << gl->error();
        gui.begin_frame(W, H);
    }

    // Draws the recorded GUI over transparent black and reads the frame back.
    void render() {
        gl->bind();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer->draw(gui, W, H);
        pixels = gl->read_pixels();
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    const std::uint8_t* at(int x, int y) const { return &pixels[(y * W + x) * 4]; }
    bool lit(int x, int y) const { return at(x, y)[3] > 0; }
    template <class Test>
    int count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(at(x, y));
        return n;
    }
    void save(const char* file) const {
        std::vector<std::uint8_t> opaque = pixels;
        for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;  // premultiplied over black
        test::write_png(file, W, H, opaque.data());
    }

    static inline std::unique_ptr<OffscreenGl> gl;
    static inline std::unique_ptr<TextureLibrary> textures;
    static inline std::unique_ptr<GuiRenderer> renderer;

    Gui gui;
    std::vector<std::uint8_t> pixels;
};

TEST_F(GuiRendererGl, TintMultipliesAndAlphaBlendsPremultiplied) {
    gui.color = Color{1, 0.5f, 0.25f, 1};
    gui.draw_texture(Rect{10, 10, 50, 40}, "white");
    gui.color = Color{1, 1, 1, 0.5f};
    gui.draw_texture(Rect{100, 10, 50, 40}, "white");
    render();
    EXPECT_NEAR(at(30, 30)[0], 255, 1);
    EXPECT_NEAR(at(30, 30)[1], 128, 1);
    EXPECT_NEAR(at(30, 30)[2], 64, 1);
    EXPECT_NEAR(at(120, 30)[0], 128, 1);  // half of white over transparent black
    EXPECT_NEAR(at(120, 30)[3], 128, 1);
    EXPECT_FALSE(lit(5, 5));
    EXPECT_FALSE(lit(65, 30));
}

// A frame of several vector pictures has them rasterised side by side
// first; each still lands where it is drawn.
TEST_F(GuiRendererGl, VectorPicturesOfOneFrameArePreparedTogether) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sl_gui_svg_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const char* colours[] = {"#ff0000", "#00ff00", "#0000ff"};
    std::vector<std::string> names;
    for (const char* c : colours) {
        names.push_back((dir / (std::string(c + 1) + ".svg")).string());
        std::ofstream(names.back()) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\">"
                                    << "<rect width=\"20\" height=\"20\" fill=\"" << c << "\"/></svg>";
    }
    for (std::size_t i = 0; i < names.size(); ++i) gui.draw_texture(Rect{10 + 40.0f * i, 10, 20, 20}, names[i]);
    render();
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const std::uint8_t* p = at(20 + 40 * static_cast<int>(i), 20);
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(p[ch], ch == static_cast<int>(i) ? 255 : 0, 2);
    }
    std::filesystem::remove_all(dir);
}

// The cached picture shows what drawing straight shows, frame after frame:
// when nothing changed (one call lays the picture over the frame), when a
// moving needle and a fading label change a few tiles, and when everything
// moves (drawn straight again).
TEST_F(GuiRendererGl, ACachedGuiShowsWhatItDrawsStraightAndRedrawsOnlyWhatChanged) {
    TextStyle style;
    style.size = 14;
    auto record = [&](float needle, float fade, float shift) {
        gui.begin_frame(W, H);
        gui.color = Color{0.2f, 0.4f, 0.8f, 0.6f};
        gui.draw_texture(Rect{20 + shift, 20, 120, 90}, "white");  // layered gauge
        gui.color = Color{1, 0.5f, 0, 0.5f};
        gui.draw_texture(Rect{40 + shift, 40, 80, 50}, "white");
        gui.color = Color{1, 1, 1, 1};
        gui.rotate_about_pivot(30, 80 + shift, 65);
        gui.draw_texture(Rect{70 + shift, 30 + needle, 8, 40}, "white");  // the needle
        gui.reset_matrix();
        gui.color = Color{1, 1, 1, fade};
        gui.label(Rect{180 + shift, 120, 120, 24}, "LAP 1/3", style);
    };
    struct Step {
        float needle, fade, shift;
        bool unchanged;
    } steps[] = {{0, 1, 0, false}, {0, 1, 0, false}, {0, 1, 0, true},  {6, 1, 0, false},
                 {6, 0.5f, 0, false}, {6, 0.5f, 0, true}, {6, 0.5f, 90, false}, {6, 0.5f, 90, false}};
    GuiRenderer cached(*textures, renderer->fonts());
    cached.set_cached(true);
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "needle " << step.needle << " fade " << step.fade << " shift " << step.shift);
        record(step.needle, step.fade, step.shift);
        render();
        const std::vector<std::uint8_t> straight = pixels;
        gl->bind();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        cached.draw(gui, W, H);
        pixels = gl->read_pixels();
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        int off = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) off += std::abs(int(pixels[i]) - int(straight[i])) > 1;
        EXPECT_EQ(off, 0);
        if (step.unchanged) {
            EXPECT_EQ(cached.draw_calls(), 1);
        }
    }
}

TEST_F(GuiRendererGl, TheMatrixTurnsTheRectangleAboutItsPivot) {
    // 60 x 20 at (100, 50), a quarter turn about its centre: 20 x 60 standing up.
    gui.rotate_about_pivot(90, 130, 60);
    gui.draw_texture(Rect{100, 50, 60, 20}, "white");
    render();
    EXPECT_TRUE(lit(130, 33));   // above the unturned rectangle
    EXPECT_TRUE(lit(123, 87));   // near the turned bottom-left corner
    EXPECT_FALSE(lit(105, 60));  // inside the unturned one only
    EXPECT_FALSE(lit(155, 60));
}

TEST_F(GuiRendererGl, LowerDepthIsDrawnInFront) {
    gui.depth = 0;
    gui.color = Color{1, 0, 0, 1};
    gui.draw_texture(Rect{10, 10, 60, 60}, "white");
    gui.depth = 10;
    gui.color = Color{0, 0, 1, 1};
    gui.draw_texture(Rect{40, 40, 60, 60}, "white");
    render();
    EXPECT_EQ(at(50, 50)[0], 255);
    EXPECT_EQ(at(50, 50)[2], 0);
    EXPECT_EQ(at(90, 90)[2], 255);
}

TEST_F(GuiRendererGl, LabelsShowTheirGlyphsInTheStyleColour) {
    TextStyle style;
    style.size = 28;
    style.color = Color{0, 1, 0, 1};
    gui.label(Rect{10, 10, 300, 40}, "Гонка 选择赛事", style);
    // Text through the matrix the scripts use to size it.
    gui.scale_about_pivot(2, 2, 10, 100);
    style.size = 14;
    style.color = Color{1, 1, 1, 1};
    gui.label(Rect{10, 100, 150, 30}, "Scrapline", style);
    render();
    save("gui_test_labels.png");
    const auto green = [](const std::uint8_t* p) { return p[1] > 200 && p[0] < 40; };
    const auto white = [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 200; };
    EXPECT_GT(count(10, 10, 310, 50, green), 400);
    EXPECT_GT(count(120, 10, 310, 50, green), 200);  // the Chinese half has ink too
    EXPECT_GT(count(10, 100, 310, 160, white), 400);
    EXPECT_EQ(count(0, 60, W, 95, white) + count(0, 60, W, 95, green), 0);  // nothing between the labels
}

TEST_F(GuiRendererGl, AnUnknownPictureShowsTheCheckerAndLogsOnce) {
    Log::set_echo(false);
    Log::clear_capture();
    gui.draw_texture(Rect{0, 0, 64, 64}, "ui/no_such_picture");
    gui.draw_texture(Rect{100, 0, 64, 64}, Texture());  // unset: nothing shows
    render();
    render();
    Log::set_echo(true);
    EXPECT_EQ(Log::error_count(), 2);
    EXPECT_FALSE(lit(120, 20));
    EXPECT_GT(at(4, 4)[0], 200);
    EXPECT_GT(at(4, 4)[2], 200);
    EXPECT_LT(at(4, 4)[1], 40);
}

TEST_F(GuiRendererGl, ConsecutiveQuadsOfOneTextureShareADrawCall) {
    TextStyle style;
    style.size = 12;
    for (int i = 0; i < 40; ++i) gui.draw_texture(Rect{float(i * 7), 100, 6, 6}, "white");
    for (int i = 0; i < 40; ++i) {
        std::string money = "$";
        money += std::to_string(i * 1000);
        gui.label(Rect{float(i * 7), 120, 60, 20}, money, style);
    }
    render();
    EXPECT_EQ(renderer->draw_calls(), 2);  // the pictures, then the glyphs of one atlas page

    gui.begin_frame(W, H);
    gui.draw_texture(Rect{0, 0, 6, 6}, "white");
    gui.draw_texture(Rect{10, 0, 6, 6}, "ui/no_such_picture");
    gui.draw_texture(Rect{20, 0, 6, 6}, "white");
    render();
    EXPECT_EQ(renderer->draw_calls(), 3);  // order is kept: the picture change splits

    gui.begin_frame(W, H);
    gui.draw_texture(Rect{0, 0, 6, 6}, "white");
    gui.rotate_about_pivot(90, 0, 0);  // turned off the screen: skipped
    gui.draw_texture(Rect{10, 10, 6, 6}, "ui/no_such_picture");
    gui.reset_matrix();
    gui.draw_texture(Rect{20, 0, 6, 6}, "white");
    render();
    EXPECT_EQ(renderer->draw_calls(), 1);
}

}  // namespace
}  // namespace sl
