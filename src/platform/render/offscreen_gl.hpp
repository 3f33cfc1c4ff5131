#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace sl {

// A GL 3.3 core context on a hidden window with a width × height colour
// target of its own: for drawing tests and benchmarks (Xvfb and Mesa do).
class OffscreenGl {
public:
    OffscreenGl(int width, int height);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    // Empty when the context is there; else why not (no display, ...).
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Binds the target and its viewport.
    void bind() const;
    // The target's RGBA bytes, rows from the top.
    std::vector<std::uint8_t> read_pixels() const;

private:
    int width_, height_;
    std::string error_;
    bool video_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    unsigned fbo_ = 0, colour_ = 0;
};

}  // namespace sl
