/*
 * Opens a hidden SDL window for its GL context and draws into a framebuffer texture, whose size
 * does not depend on the window's. The constructor stops at the first step that fails and leaves
 * the reason in error_, and the destructor undoes just the steps that were reached. Callers check
 * error() first, then bind, draw and read the pixels back.
 */
#include "platform/render/offscreen_gl.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

namespace sl {

OffscreenGl::OffscreenGl(int width, int height) : width_(width), height_(height) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        error_ = "no display (run under xvfb-run)";
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("SDL video: ") + SDL_GetError();
        return;
    }
    // Set once SDL's video has started, so that the destructor's quit matches a successful init.
    video_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window_ = SDL_CreateWindow("offscreen", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = std::string("GL context: ") + SDL_GetError();
        return;
    }
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    // The null pointer allocates storage without filling it, so the pixels are undefined until
    // something is drawn or cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) error_ = "offscreen target incomplete";
}

OffscreenGl::~OffscreenGl() {
    // The GL objects are deleted while their context still exists, and the context goes before its
    // window.
    if (context_) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &colour_);
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void OffscreenGl::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

std::vector<std::uint8_t> OffscreenGl::read_pixels() const {
    // At four bytes a pixel each row is a multiple of 4, so the pack alignment set below adds no
    // padding.
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> gl(row * height_), out(row * height_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, gl.data());
    for (int y = 0; y < height_; ++y)  // GL's rows start at the bottom
        std::copy_n(&gl[(height_ - 1 - y) * row], row, &out[y * row]);
    return out;
}

}  // namespace sl
