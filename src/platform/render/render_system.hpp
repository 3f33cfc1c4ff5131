#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/system.hpp"

struct SDL_Window;

namespace sl {

class Engine;
class TextureLibrary;

struct WindowOptions {
    int window_width = 960, window_height = 540;
    bool fullscreen = false;
    // --window WxH: a window of this size for the run, whatever full-screen
    // state the game asks for, until the player switches with Alt+Enter.
    bool force_window_size = false;
    std::string title = "Scrapline";
    std::string icon;  // an SVG file; empty: the system's default icon
    int msaa_samples = 4;        // of the offscreen target; fewer if the driver offers fewer
    // When frames keep taking longer than the target frame rate allows
    // (software rasterisers): lower the multisampling (4 -> 2 -> 0, edges then
    // smoothed by a pass over the 3D view), then draw
    // the 3D view at 80 %, then 67 % of W x H and scale it up (the GUI stays
    // sharp); when they keep having room, go back up (AdaptiveQuality).
    bool adaptive_quality = true;
    // The AdaptiveQuality level to start at (what this machine managed last
    // time); -1: the best, or no multisampling on a software rasteriser when
    // the quality adapts.
    int quality_level = -1;
    // Told each level adaptive quality moves to.
    std::function<void(int)> on_quality_change;
    // The 3D view's size as a fraction of W x H at most (0.5..1).
    float render_scale = 1.0f;
    // On a software rasteriser, frames without multisampling or motion blur
    // that fill the window are drawn straight into it (no copy of the picture
    // per frame); keep_picture() before a frame keeps that one offscreen for
    // frame_png(). Off: every frame is composed offscreen (counted runs, tests).
    bool present_direct = false;
    // A software rasteriser draws at most a 1024 map.
    int shadow_map_size = 2048;
};

// What the last frame drew (for benchmarks and tests).
struct RenderStats {
    int draw_calls = 0;
    int meshes_drawn = 0;
    int meshes_culled = 0;
    int shadow_casters = 0;
    int particles = 0;
    int trail_vertices = 0;
    int triangles = 0;         // of meshes, in the view
    int shadow_triangles = 0;  // of meshes, into the shadow map
    bool into_window = false;  // drawn straight into the window (WindowOptions::present_direct)
};

// The window and the 3D renderer: an SDL2 window with an OpenGL 3.3 core
// context. The 3D view and the GUI are drawn into an offscreen W x H target
// (engine.screen; multisampled, then resolved). In a window W x H is the
// window's client size; in full screen it is the size the game asked for,
// scaled onto the desktop with letterbox bars. Objects moved by fixed steps are drawn between
// their last two step poses.
class RenderSystem : public System {
public:
    // Throws std::runtime_error when no window or GL 3.3 core context can be made.
    RenderSystem(Engine& engine, const WindowOptions& options = {});
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void begin_frame(Engine&) override;  // a window's W x H follows its client size
    void after_fixed_step(Engine&) override;
    void draw_scene(Engine&) override;
    void end_frame(Engine&) override;
    void scene_unloading(Scene&) override;

    // A window position (SDL window coordinates, origin top left) to a game
    // pixel (origin bottom left, y up).
    Vec2 window_to_game(float wx, float wy) const;
    // Full screen on/off; updates engine.screen.fullscreen. Returns the new state.
    bool toggle_fullscreen();
    bool fullscreen() const;

    // The next frame is composed offscreen even when it could go straight to the window.
    void keep_picture();
    // A drawn frame is swapped into the window at the start of the next
    // frame's drawing, so the rasteriser finishes it while that frame runs
    // its steps and scripts; with time to spare before the next frame, this
    // shows it now.
    void present_now();
    // The last composed W x H frame (3D and GUI) as PNG bytes; empty and a log line on failure.
    std::vector<unsigned char> frame_png();
    // frame_png() written to `path` (replacing it); false and a log line on failure.
    bool save_screenshot(const std::string& path);

    SDL_Window* window() const;
    TextureLibrary& textures();
    const RenderStats& stats() const;
    int msaa_samples() const;  // in use
    float render_scale() const;  // of the 3D view, 1 unless adaptive quality lowered it

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sl
