/*
 * Opens an SDL window with an OpenGL 3.3 core context and carries each frame from the engine's
 * scene to the screen. A frame runs through begin_frame, draw_scene and end_frame: the 3D view is
 * drawn, brought to the target size, optionally mixed with earlier frames, and then overlaid with
 * the GUI. The swap is put off: end_frame marks the frame as pending, and show_pending presents it
 * at the start of the next draw_scene, or sooner if the screen changes, a scene load waits or a
 * caller asks. The time spent on issuing and swapping feeds the adaptive quality, whose new level
 * takes effect when draw_scene rebuilds the targets. All state lives in one Impl, and its GL work
 * needs the context current on the calling thread.
 */
#include "platform/render/render_system.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/gui/gui_system.hpp"
#include "platform/render/letterbox.hpp"
#include "platform/render/mipmaps.hpp"
#include "platform/render/render_shaders.hpp"
#include "platform/render/render_system_impl.hpp"
#include "platform/render/window_icon.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace sl {
namespace {

// CPU time of the calling thread, in seconds.
double thread_cpu_seconds() {
    timespec t{};
    // This clock stands still while the thread sleeps or waits, so time spent blocked on a swap or
    // on rasteriser threads does not count.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Reads SDL's last error at the moment of the call, so use it straight after the failing SDL
// function. It builds the exception; the caller throws it.
std::runtime_error sdl_failure(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

// Mesa's llvmpipe and softpipe, and the other CPU rasterisers.
bool is_software_renderer(const char* renderer) {
    // A null name becomes an empty string, which matches no entry and so counts as hardware.
    const std::string r = renderer ? renderer : "";
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "swrast"})
        if (r.find(name) != std::string::npos) return true;
    return false;
}

// Tiling value noise for the ground patterns: 32 cells across plus an octave
// of 128 cells, so a pattern costs one filtered texture read per pixel.
GLuint make_noise_texture() {
    constexpr int size = 512;
    // Hashes a lattice point to a value from 0 to 1. The double modulo wraps coordinates into the
    // period, negatives too: with period 32, x = 32 gives 0 and x = -1 gives 31. That wrap makes
    // the last cell blend into the first, so the texture tiles without a seam.
    auto lattice = [](int x, int y, int period) {
        std::uint32_t h = std::uint32_t((x % period + period) % period) * 73856093u ^
                          std::uint32_t((y % period + period) % period) * 19349663u ^ std::uint32_t(period) * 83492791u;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return float(h & 0xffffu) / 65535.0f;
    };
    // Bilinear mix of the four lattice values around the point, with the lattice repeating after
    // the given number of cells.
    auto octave = [&](float u, float v, int cells) {
        const float x = u * cells, y = v * cells;
        const int ix = int(std::floor(x)), iy = int(std::floor(y));
        float fx = x - ix, fy = y - iy;
        // Smoothstep weights have zero slope at both ends, so cell borders leave no visible
        // crease: 0.25 becomes 0.15625, while 0 and 1 stay put.
        fx = fx * fx * (3 - 2 * fx);
        fy = fy * fy * (3 - 2 * fy);
        const float a = lattice(ix, iy, cells), b = lattice(ix + 1, iy, cells);
        const float c = lattice(ix, iy + 1, cells), d = lattice(ix + 1, iy + 1, cells);
        return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
    };
    std::vector<std::uint8_t> pixels(std::size_t(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at texel centres. The rightmost u is 511.5 / 512, so its cell at 32 across
            // is 31 and the neighbour, 32, wraps to 0.
            const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
            // The weights add up to 1, which keeps the sum within 0 to 1; a value of 0.5 is stored
            // as 128.
            const float n = 0.62f * octave(u, v, 32) + 0.38f * octave(u, v, 128);
            pixels[std::size_t(y) * size + x] = std::uint8_t(std::clamp(n, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    upload_mipmapped(GL_R8, GL_RED, size, size, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // This filter reads the mip levels, so the texture counts as complete only with its whole
    // chain uploaded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return t;
}

}  // namespace

// ---------------------------------------------------------------- window

void RenderSystem::Impl::open_window() {
    // Each stage leaves its mark in Impl (video_started, window, context) once it succeeds. If a
    // later one throws, the destructor undoes just the stages that were reached.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw sdl_failure("cannot start the SDL video subsystem");
    video_started = true;
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // the edge smoothing drawn straight into the window marks edges in it
    // The window itself has no multisampling: samples live in the offscreen view made by
    // make_targets.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int w = std::max(1, options.window_width), h = std::max(1, options.window_height);
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {  // no visual with a depth buffer: frames are then composed offscreen
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    }
    if (!window) throw sdl_failure("cannot open a " + std::to_string(w) + "x" + std::to_string(h) + " window");
    is_fullscreen = options.fullscreen;
    if (is_fullscreen) {  // at the resolution the engine's screen starts with
        full_w = engine.screen.width;
        full_h = engine.screen.height;
    }
    window_forced = options.force_window_size;
    window_w = w;
    window_h = h;
    context = SDL_GL_CreateContext(window);
    if (!context) throw sdl_failure("cannot create an OpenGL 3.3 core context");
    if (SDL_GL_MakeCurrent(window, context) != 0) throw sdl_failure("cannot use the OpenGL context");
    // The depth size asked for is a wish, so the size really obtained is read back.
    // can_draw_direct uses the answer to decide whether the window can stand in for the offscreen
    // target.
    int depth_bits = 0;
    window_depth = SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth_bits) == 0 && depth_bits >= 16;
    // epoxy packs the version as major * 10 + minor: 3.3 is 33, and a driver reporting 32 is named
    // as 3.2 in the message.
    if (epoxy_gl_version() < 33)
        throw std::runtime_error("OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) +
                                 "." + std::to_string(epoxy_gl_version() % 10));
    // vsync where offered.
    if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
    if (!options.icon.empty()) set_window_icon(window, options.icon);
}

// Makes the GL objects that do not depend on the picture's size; make_targets makes the others.
// The context must be current and the software flag already set, because the flag caps the shadow
// map's size.
void RenderSystem::Impl::init_gl() {
    shadow_prog.build("shadow", shaders::shadow_vs, shaders::shadow_fs);
    sky_prog.build("sky", shaders::sky_vs, shaders::sky_fs);
    particle_prog.build("particle", shaders::particle_vs, shaders::particle_fs);
    blend_prog.build("blend", shaders::fullscreen_vs, shaders::blend_fs);
    edge_mark_prog.build("edge mark", shaders::fullscreen_vs, shaders::edge_mark_fs);
    smooth_prog.build("smooth", shaders::fullscreen_vs, shaders::smooth_fs);

    su = {shadow_prog.uniform("u_mvp")};
    const GlProgram& k = sky_prog;
    // The locations are matched to the struct's members by position, so both lists have to change
    // together.
    ku = {k.uniform("u_camera_rot"), k.uniform("u_tan"),     k.uniform("u_top"),      k.uniform("u_horizon"),
          k.uniform("u_bottom"),     k.uniform("u_sun_dir"), k.uniform("u_sun_color"), k.uniform("u_fog_color")};
    const GlProgram& p = particle_prog;
    pu = {p.uniform("u_view_proj"), p.uniform("u_camera_pos"), p.uniform("u_camera_fwd"), p.uniform("u_fog"),
          p.uniform("u_tint"), p.uniform("u_additive"), p.uniform("u_use_tex"), p.uniform("u_fog_color"),
          p.uniform("u_tex")};
    bu = {blend_prog.uniform("u_tex"), blend_prog.uniform("u_alpha")};

    noise_tex = make_noise_texture();
    // A sampler uniform is stored in its program, so pointing it at texture unit 0 once is enough,
    // but the program has to be in use while it is set.
    particle_prog.use();
    glUniform1i(pu.tex, 0);
    blend_prog.use();
    glUniform1i(bu.tex, 0);
    edge_mark_prog.use();
    glUniform1i(edge_mark_prog.uniform("u_tex"), 0);
    smooth_prog.use();
    glUniform1i(smooth_prog.uniform("u_tex"), 0);
    smooth_texel = smooth_prog.uniform("u_texel");

    // The core profile refuses to draw without a vertex array bound. The full-screen passes read
    // no vertex buffers, so they bind this empty one.
    glGenVertexArrays(1, &empty_vao);
    // A sampler object overrides the filter and wrap modes of whatever texture shares its unit.
    // Passes that want a texture's own settings have to unbind it, as motion_blur does.
    glGenSamplers(1, &material_sampler);
    glSamplerParameteri(material_sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(material_sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glSamplerParameteri(material_sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(material_sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // Particles: camera-facing quads built on the CPU into one stream buffer.
    glGenVertexArrays(1, &particle_vao);
    glGenBuffers(1, &particle_vbo);
    glGenBuffers(1, &particle_ibo);
    glBindVertexArray(particle_vao);
    glBindBuffer(GL_ARRAY_BUFFER, particle_vbo);
    // The element buffer binding is recorded in the bound vertex array, so the array has to be
    // bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particle_ibo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);

    // Trails: one dynamic mesh for every ribbon of the frame.
    glGenVertexArrays(1, &trail_vao);
    glGenBuffers(1, &trail_vbo);
    glGenBuffers(1, &trail_ibo);
    glBindVertexArray(trail_vao);
    glBindBuffer(GL_ARRAY_BUFFER, trail_vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, trail_ibo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glEnableVertexAttribArray(3);
    // Each pointer call captures the buffer bound to GL_ARRAY_BUFFER at that moment, here
    // trail_vbo. The layout and slots 0 to 3 are the same as in gpu_mesh.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, color));
    glBindVertexArray(0);

    glFrontFace(GL_CW);  // meshes are clockwise seen from the front
    glCullFace(GL_BACK);
    // The shadow pass costs a software rasteriser ~3.5 ms a frame at 2048.
    make_shadow_map(std::clamp(options.shadow_map_size, 256, software ? 1024 : 4096));
}

// Makes a square, depth-only framebuffer. It does not free an earlier one; init_gl calls it once
// and the destructor deletes both objects.
void RenderSystem::Impl::make_shadow_map(int size) {
    shadow_size = size;
    glGenTextures(1, &shadow_tex);
    glBindTexture(GL_TEXTURE_2D, shadow_tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a shadow lookup returns the result of the test instead of the depth: 1
    // where the reference is at most the stored depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadow_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_tex, 0);
    // There is no colour attachment. Unless both colour buffers are set to none, GL 3.3 reports
    // the framebuffer as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the shadow map framebuffer is not complete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderSystem::Impl::free_targets() {
    // GL ignores the name 0 when deleting, so targets that were not made need no checks:
    // view_color exists only with multisampling, view_tex only without, and accum_fbo only once
    // the blur has run.
    const GLuint fbos[] = {view_fbo, composed_fbo, accum_fbo};
    glDeleteFramebuffers(3, fbos);
    const GLuint rbs[] = {view_color, view_depth, composed_depth};
    glDeleteRenderbuffers(3, rbs);
    const GLuint texs[] = {composed_tex, accum_tex, view_tex};
    glDeleteTextures(3, texs);
    // Zeroing the names keeps a second call from deleting them again and tells motion_blur to make
    // its targets anew.
    view_fbo = composed_fbo = accum_fbo = view_color = view_depth = composed_depth = composed_tex = accum_tex = view_tex = 0;
    accum_valid = false;
    // The picture went with its texture, so frame_png refuses until end_frame has finished another
    // frame.
    has_frame = false;
}

namespace {
GLuint color_texture(int w, int h) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // The storage starts undefined, so whoever uses the texture must fill it before reading it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minify filter expects mip levels, which this texture does not have; it could not
    // be sampled without this line.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}
// Leaves the new framebuffer bound: attach_depth and the completeness check in motion_blur both
// act on that binding.
GLuint texture_fbo(GLuint tex) {
    GLuint f = 0;
    glGenFramebuffers(1, &f);
    glBindFramebuffer(GL_FRAMEBUFFER, f);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    return f;
}
// A depth buffer of w x h for the bound framebuffer, which must then be whole.
GLuint attach_depth(int w, int h, const char* what) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    // Same format as the multisampled view's depth, since GL copies depth between framebuffers
    // only when their formats match.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error(std::string("the ") + what + " framebuffer is not complete");
    return rb;
}
}  // namespace

// Rebuilds the targets for a w x h picture at the current quality level and leaves the window's
// framebuffer bound. The old picture is deleted, so a frame still waiting for its swap has to be
// shown first, as apply_screen and draw_scene do.
void RenderSystem::Impl::make_targets(int w, int h) {
    free_targets();
    target_w = w;
    target_h = h;
    GLint max_samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
    const AdaptiveQuality::Level level = quality.settings();
    // draw_scene compares this with the current level to see whether a change still has to be
    // applied.
    applied_level = quality.current();
    // The smaller of the two scales wins: an option of 0.8 with a level scale of 1.0 draws at 0.8.
    // The lower limit of 0.5 applies to the option only.
    scene_scale = std::min(std::clamp(options.render_scale, 0.5f, 1.0f), level.scale);
    int want = std::clamp(level.samples, 0, int(max_samples));
    // GL also refuses to resize a multisampled framebuffer in a blit, and a blit is how
    // compose_view scales the picture up.
    if (scene_scale < 1.0f) want = 0;  // scaling comes after multisampling is gone
    // Rounded to the nearest pixel and kept at 1 or more: 1366 wide at 0.75 is 1024.5 and becomes
    // 1025.
    scene_w = std::max(1, int(std::lround(w * scene_scale)));
    scene_h = std::max(1, int(std::lround(h * scene_scale)));
    // Asks for fewer samples until the driver accepts the framebuffer: 8, 4, 2, 1, then 0. The
    // case of 0 ends the loop, either with a whole framebuffer or with the exception from
    // attach_depth.
    for (;;) {
        if (want == 0) {
            // Without samples the view is a texture, which a shader can sample directly;
            // view_color stays 0.
            view_tex = color_texture(scene_w, scene_h);
            view_fbo = texture_fbo(view_tex);
            view_depth = attach_depth(scene_w, scene_h, "offscreen");
            break;
        }
        glGenRenderbuffers(1, &view_color);
        glBindRenderbuffer(GL_RENDERBUFFER, view_color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, want, GL_RGBA8, scene_w, scene_h);
        glGenRenderbuffers(1, &view_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, view_depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, want, GL_DEPTH24_STENCIL8, scene_w, scene_h);
        glGenFramebuffers(1, &view_fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, view_fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, view_color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, view_depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) break;
        // The rejected objects go before the next try, which would otherwise overwrite their names
        // and leak them.
        glDeleteFramebuffers(1, &view_fbo);
        glDeleteRenderbuffers(1, &view_color);
        glDeleteRenderbuffers(1, &view_depth);
        view_fbo = view_color = view_depth = 0;
        want = want > 1 ? want / 2 : 0;
    }
    // The count that was really accepted, possibly lower than the one asked for. can_draw_direct
    // and msaa_samples read it.
    samples = want;
    composed_tex = color_texture(w, h);
    composed_fbo = texture_fbo(composed_tex);
    // The resolved depth, so particles can be drawn after the resolve
    // (blending once per pixel rather than per sample).
    composed_depth = attach_depth(w, h, "composing");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (textures) textures->set_screen_height(h);
    quality.settle();  // new targets: shaders settle before frames are judged
}

void RenderSystem::Impl::mark_phase(double FrameWork::*phase) {
    // Stores seconds since the start of the frame, not since the previous mark, so a phase's
    // length is the difference of two marks. Without a frame log it costs one test.
    if (frame_log)
        frame_work.*phase = std::chrono::duration<double>(std::chrono::steady_clock::now() - frame_start).count();
}

void RenderSystem::Impl::shadow_pass_issued() {
    // Marked before the GUI work, so that work is not charged to the shadow pass.
    mark_phase(&FrameWork::shadow_issued);
    prepare_gui();
}

void RenderSystem::Impl::prepare_gui() {
    // Clearing gui_pending makes this run at most once a frame: the call in draw_scene does
    // nothing if shadow_pass_issued came first. It is also null when the engine has no GuiSystem.
    if (!gui_pending) return;
    gui->prepare(*gui_pending, target_w, target_h);
    gui_pending = nullptr;
}

void RenderSystem::Impl::watch_frame_cost(double spent) {
    if (!options.adaptive_quality) return;
    // Seconds allowed per frame: 60 frames a second gives 16.7 ms. Targets below 30, zero and
    // negative ones included, count as 30, which gives 33.3 ms and avoids a division by zero.
    const double budget = 1.0 / std::max(30, engine.time.target_frame_rate);
    // Applied when the next frame begins, so the last picture stays readable.
    if (!quality.frame(spent, budget)) return;
    Log::info("render: frames take " + std::to_string(int(quality.last_cost() * 1000 + 0.5)) + " ms, " +
              quality.describe_change(target_w, target_h));
    if (options.on_quality_change) options.on_quality_change(quality.current());
}

// Takes things down in the reverse order of their making: GL objects while the context is current,
// then the context, the window and SDL's video. Each stage is tested because open_window may have
// thrown part way.
RenderSystem::Impl::~Impl() {
    if (context) {
        SDL_GL_MakeCurrent(window, context);
        // The GUI renderer was built on a reference to the texture library, so it goes first.
        gui.reset();
        textures.reset();
        for (auto& [mesh, g] : meshes) {
            glDeleteVertexArrays(1, &g.vao);
            glDeleteBuffers(1, &g.vbo);
            glDeleteBuffers(1, &g.ibo);
        }
        meshes.clear();
        free_targets();
        glDeleteFramebuffers(1, &shadow_fbo);
        glDeleteTextures(1, &shadow_tex);
        glDeleteVertexArrays(1, &empty_vao);
        glDeleteVertexArrays(1, &particle_vao);
        glDeleteBuffers(1, &particle_vbo);
        glDeleteBuffers(1, &particle_ibo);
        glDeleteVertexArrays(1, &trail_vao);
        glDeleteBuffers(1, &trail_vbo);
        glDeleteBuffers(1, &trail_ibo);
        glDeleteSamplers(1, &material_sampler);
        glDeleteTextures(1, &noise_tex);
        mesh_programs.release();
        // Released by hand: members are destroyed after this body has run, when the context is
        // already gone.
        for (GlProgram* p : {&shadow_prog, &sky_prog, &particle_prog, &blend_prog, &edge_mark_prog, &smooth_prog})
            p->release();
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
    if (video_started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// ---------------------------------------------------------------- screen changes

void RenderSystem::Impl::fit_window(int w, int h) {
    SDL_Rect usable{0, 0, w, h};
    // SDL returns a negative index when it cannot tell the display; the first display is used
    // then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        SDL_SetWindowSize(window, w, h);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return;
    }
    // Too big for the work area with its title bar and frame: the largest
    // window of the same aspect that fits, centred with its frame.
    const int room_w = std::max(1, usable.w - borders.x - borders.w);
    // borders holds left, top, right and bottom in x, y, w and h, so this takes off the title bar
    // and the lower edge: 1040 - 30 - 5 leaves 1005.
    const int room_h = std::max(1, usable.h - borders.y - borders.h);
    // The 1.0 keeps a window that fits at its own size. One of 1600x900 in a room of 800x600 gets
    // min(1, 0.5, 0.667) = 0.5 and becomes 800x450.
    const double s = std::min({1.0, double(room_w) / w, double(room_h) / h});
    w = std::max(1, int(w * s));
    h = std::max(1, int(h * s));
    SDL_SetWindowSize(window, w, h);
    // The window manager places the frame's corner where asked (X11 under openbox).
    SDL_SetWindowPosition(window, usable.x + (room_w - w) / 2, usable.y + (room_h - h) / 2);
}

void RenderSystem::Impl::follow_window() {
    // In full screen the engine's resolution is a choice of its own and need not equal the
    // display's, so the window must not overwrite it.
    if (is_fullscreen) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    // Known once a window manager has framed the window.
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && (top > 0 || left > 0))
        borders = SDL_Rect{left, top, right, bottom};
    SDL_GetWindowSize(window, &window_w, &window_h);
    int dw = 0, dh = 0;
    // Window size and drawable size differ on high-density displays. The engine's screen follows
    // the drawable, in pixels, while window_w and window_h keep the units SDL_SetWindowSize
    // expects.
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // Leaving the screen at its last size keeps the targets from being rebuilt with no pixels.
    if (dw <= 0 || dh <= 0) return;  // minimised
    engine.screen.width = dw;
    engine.screen.height = dh;
    engine.screen.fullscreen = false;
}

void RenderSystem::Impl::set_fullscreen(bool full) {
    if (full == is_fullscreen) return;
    show_pending();  // drawn for the window as it was
    // On the way out of full screen this returns at once, since is_fullscreen is still set, and so
    // window_w and window_h keep the size noted on the way in.
    follow_window();  // the window's size, to come back to
    // This mode keeps the desktop's resolution, so a picture of another size is fitted in by
    // present. If the switch fails, is_fullscreen stays as it was and callers test it to see where
    // they ended up.
    if (SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::error(std::string("cannot switch full screen: ") + SDL_GetError());
        return;
    }
    is_fullscreen = full;
    if (!full) fit_window(std::max(1, window_w), std::max(1, window_h));
}

void RenderSystem::Impl::apply_screen(int w, int h, bool full) {
    show_pending();  // before its targets change
    // A forced window size overrules requests for full screen until toggle_fullscreen clears the
    // flag.
    if (window_forced) full = false;
    set_fullscreen(full);
    if (is_fullscreen) {
        full_w = w;
        full_h = h;
        engine.screen.fullscreen = true;
    } else {
        follow_window();  // a window keeps the size the player gave it
    }
    // The targets follow the engine's screen and not w and h, because a window ignores the size
    // asked for.
    if (engine.screen.width != target_w || engine.screen.height != target_h)
        make_targets(engine.screen.width, engine.screen.height);
}

// ---------------------------------------------------------------- meshes

GpuMesh* RenderSystem::Impl::gpu_mesh(const MeshPtr& mesh) {
    // Finds the uploaded copy of a mesh by its address. It uploads when the mesh is new, when its
    // vertex or index count has changed, or when the earlier owner of that address has expired.
    const Mesh* key = mesh.get();
    auto it = meshes.find(key);
    if (it != meshes.end()) {
        GpuMesh& g = it->second;
        // Same live mesh (an expired entry at this address is another mesh now).
        if (!g.source.expired() && g.vertex_count == key->vertices.size() &&
            std::size_t(g.index_count) == key->indices.size())
            return &g;
    } else {
        it = meshes.emplace(key, GpuMesh{}).first;
    }
    GpuMesh& g = it->second;
    // A stale entry keeps its GL names: the glBufferData calls below replace the contents.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(key->vertices.size() * sizeof(Vertex)), key->vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    // chunk_mesh reorders the indices, so it works on a copy and the mesh keeps its own order.
    std::vector<std::uint32_t> indices = key->indices;
    g.chunks = chunk_mesh(*key, indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    for (GLuint a = 0; a < 4; ++a) glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, color));
    // Unbound so that a later element buffer binding does not end up recorded in this mesh's
    // array.
    glBindVertexArray(0);
    g.index_count = GLsizei(key->indices.size());
    g.vertex_count = key->vertices.size();
    // A weak reference: it does not keep the mesh alive, and its expiry is what sweep_meshes looks
    // for.
    g.source = mesh;
    return &g;
}

// Regroups whole triangles by cells of an x-z grid, so that each cell is one run of indices with
// its own bounding sphere. An empty result means the mesh stays in one piece and the indices are
// untouched; otherwise they are reordered in place. It is a counting sort: count per cell, sum up
// to start positions, then copy.
std::vector<MeshChunk> chunk_mesh(const Mesh& mesh, std::vector<std::uint32_t>& indices) {
    constexpr std::size_t min_triangles = 2048;
    constexpr std::size_t triangles_per_chunk = 256;  // at least, on average: fewer, bigger draws
    std::vector<MeshChunk> chunks;
    const std::size_t tris = indices.size() / 3;
    if (tris < min_triangles) return chunks;
    Vec3 mn, mx;
    mesh.bounds(mn, mx);
    // Cells of 40 mesh units or more, at most one per 256 triangles.
    float cell = 40.0f;
    int nx = 1, nz = 1;
    // Enlarges the cells by a quarter until the grid is coarse enough. A 400x400 mesh of 4096
    // triangles may have 16 cells: size 40 gives 10x10, and five steps later 122.07 gives 4x4. It
    // ends because at least 2048 triangles allow 8 cells and the grid shrinks towards 1x1.
    for (;;) {
        nx = std::max(1, int(std::ceil((mx.x - mn.x) / cell)));
        nz = std::max(1, int(std::ceil((mx.z - mn.z) / cell)));
        if (std::size_t(nx) * std::size_t(nz) <= tris / triangles_per_chunk) break;
        cell *= 1.25f;
    }
    if (nx * nz < 2) return chunks;
    // The grid is stretched to span the bounds exactly, so real cells can be smaller than the size
    // found above.
    const float sx = (mx.x - mn.x) / nx, sz = (mx.z - mn.z) / nz;
    std::vector<int> cell_of(tris);
    // One slot more than there are cells: counts go in shifted by one, which lets the running sum
    // turn them into start positions.
    std::vector<std::size_t> per_cell(std::size_t(nx * nz) + 1, 0);
    for (std::size_t t = 0; t < tris; ++t) {
        const Vec3 c = (mesh.vertices[indices[3 * t]].position + mesh.vertices[indices[3 * t + 1]].position +
                        mesh.vertices[indices[3 * t + 2]].position) / 3.0f;
        // A triangle belongs to the cell of its centroid. The clamp puts one on the far edge,
        // where the division gives nx, into the last cell; a mesh with no width in x puts all of
        // them into column 0.
        const int cx = std::clamp(int(sx > 0 ? (c.x - mn.x) / sx : 0), 0, nx - 1);
        const int cz = std::clamp(int(sz > 0 ? (c.z - mn.z) / sz : 0), 0, nz - 1);
        cell_of[t] = cz * nx + cx;
        ++per_cell[std::size_t(cell_of[t]) + 1];
    }
    // Counts of 3, 0 and 2 are held as 0, 3, 0, 2 and become 0, 3, 3, 5: cell 0 owns triangles 0
    // to 2, cell 1 none, cell 2 triangles 3 and 4.
    for (std::size_t i = 1; i < per_cell.size(); ++i) per_cell[i] += per_cell[i - 1];
    std::vector<std::uint32_t> sorted(indices.size());
    // Write positions, one per cell, advanced as triangles are copied; per_cell itself must stay
    // intact for the ranges below. Triangles of a cell keep their order.
    std::vector<std::size_t> next(per_cell.begin(), per_cell.end() - 1);
    for (std::size_t t = 0; t < tris; ++t) {
        const std::size_t at = next[std::size_t(cell_of[t])]++;
        for (int k = 0; k < 3; ++k) sorted[3 * at + k] = indices[3 * t + k];
    }
    indices.swap(sorted);
    for (int c = 0; c < nx * nz; ++c) {
        const std::size_t first = per_cell[std::size_t(c)], last = per_cell[std::size_t(c) + 1];
        // Equal bounds mean an empty cell, which gets no chunk.
        if (first == last) continue;
        // Starts inside out, so the first vertex sets both corners.
        Vec3 cmn(std::numeric_limits<float>::max()), cmx(std::numeric_limits<float>::lowest());
        for (std::size_t i = 3 * first; i < 3 * last; ++i) {
            // Measured from the vertices and not from the cell, because a triangle can reach
            // beyond the cell that holds its centroid.
            cmn = glm::min(cmn, mesh.vertices[indices[i]].position);
            cmx = glm::max(cmx, mesh.vertices[indices[i]].position);
        }
        // Offsets turn from triangles into indices, hence the factor 3. The sphere sits at the
        // box's centre with half its diagonal as radius, so it encloses every corner.
        chunks.push_back(MeshChunk{GLsizei(3 * first), GLsizei(3 * (last - first)), (cmn + cmx) * 0.5f,
                                   glm::length(cmx - cmn) * 0.5f});
    }
    return chunks;
}

// Frees the buffers of meshes whose owner is gone. The context must be current; erase hands back
// the next entry, so the loop does not step past it.
void RenderSystem::Impl::sweep_meshes() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
}

// ---------------------------------------------------------------- present

bool RenderSystem::Impl::can_draw_direct() const {
    // samples has to be 0 because a multisampled view must first be resolved offscreen, and a
    // picture asked for by keep_picture has to end up where frame_png can read it.
    if (!options.present_direct || keep_picture || !software || samples) return false;
    if (scene_scale >= 1.0f && !window_depth) return false;  // the edge smoothing needs a depth buffer there
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // The sizes must match exactly: in direct mode present does nothing but swap, with no scaling
    // and no bars.
    return dw == target_w && dh == target_h;
}

void RenderSystem::Impl::compose_view() {
    // Cleared first, so that end_frame does not compose the same view again.
    view_pending = false;
    if (scene_scale >= 1.0f) {
        smooth_view();
        return;
    }
    // The smaller view scaled up: one filtered read a pixel, the cheapest way there.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, view_fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, view_target());
    // Copies colour alone: GL does not allow linear filtering in a blit that includes depth.
    glBlitFramebuffer(0, 0, scene_w, scene_h, 0, 0, target_w, target_h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

void RenderSystem::Impl::present() {
    if (direct) {
        SDL_GL_SwapWindow(window);
        return;
    }
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, dw, dh);
    // The scissor rectangle cuts both clears and blits, so one left on would crop the picture.
    glDisable(GL_SCISSOR_TEST);
    const ViewRect v = letterbox(dw, dh, target_w, target_h);
    // Only the bars need clearing; a picture that fills the window covers it all.
    if (v.x > 0 || v.y > 0 || v.width < dw || v.height < dh) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (v.width > 0 && v.height > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, composed_fbo);
        // For example, a picture 1080 rows high at v.y 0 in a drawable of 1081 rows starts at GL
        // row 1.
        const int y0 = dh - (v.y + v.height);  // GL's window origin is the bottom left
        const bool same = v.width == target_w && v.height == target_h;
        glBlitFramebuffer(0, 0, target_w, target_h, v.x, y0, v.x + v.width, y0 + v.height, GL_COLOR_BUFFER_BIT,
                          same ? GL_NEAREST : GL_LINEAR);
    }
    SDL_GL_SwapWindow(window);
}

// Draws picture with weight alpha over accum, or, when accum is 0, over what the bound framebuffer
// holds. In the second case the caller decides by enabling GL_BLEND whether it mixes or
// overwrites. Blending is off on return. It expects blend_prog in use, unit 0 active and a vertex
// array bound.
void RenderSystem::Impl::blend_pictures(GLuint accum, GLuint picture, float alpha) {
    if (accum) {
        glUniform1f(bu.alpha, 1.0f);
        glBindTexture(GL_TEXTURE_2D, accum);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        ++stats.draw_calls;
    }
    glUniform1f(bu.alpha, alpha);
    glBindTexture(GL_TEXTURE_2D, picture);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.draw_calls;
    glDisable(GL_BLEND);
}

void RenderSystem::Impl::motion_blur() {
    if (!blur) {
        // Without this, switching the blur back on would mix in a picture from before it was
        // switched off.
        accum_valid = false;
        return;
    }
    if (!accum_fbo) {
        // Made the first time the blur is on: most frames never need it.
        accum_tex = color_texture(target_w, target_h);
        accum_fbo = texture_fbo(accum_tex);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("the motion blur framebuffer is not complete");
        accum_valid = false;
    }
    // Draws, not blits: a software rasteriser copies a blit on this thread
    // after waiting for every draw before it.
    glViewport(0, 0, target_w, target_h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    blend_prog.use();
    glActiveTexture(GL_TEXTURE0);
    // Unbinds any sampler object left on unit 0, so that the textures' own clamp and filter
    // settings apply.
    glBindSampler(0, 0);
    glBindVertexArray(empty_vao);
    // accum = picture * (1 - keep) + accum * keep; the first frame starts it.
    const float alpha = accum_valid ? 1.0f - blur_keep : 1.0f;
    // GL leaves it undefined to sample a texture while drawing into it. When the final picture is
    // composed_tex itself, the mix has to be made in the accumulation texture first and copied
    // back afterwards.
    const bool into_window = picture_fbo() != composed_fbo;
    if (into_window) {
        // The window gets the same blend first, from the accumulated picture
        // as it was: so it waits for the composed view only.
        glBindFramebuffer(GL_FRAMEBUFFER, picture_fbo());
        blend_pictures(accum_valid ? accum_tex : 0, composed_tex, alpha);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, accum_fbo);
    // A fresh accumulation texture holds undefined pixels, so the first picture is written with
    // blending off.
    if (accum_valid) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    // With a keep of 0.8 alpha is 0.2: a white pixel that turns black fades as 255, 204, 163.
    blend_pictures(0, composed_tex, alpha);
    accum_valid = true;
    if (!into_window) {
        glBindFramebuffer(GL_FRAMEBUFFER, composed_fbo);  // the picture read above is overwritten
        blend_pictures(0, accum_tex, 1.0f);
    }
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
}

void RenderSystem::Impl::show_pending() {
    // Without a waiting frame this does nothing, so several places can call it ahead of a change
    // to the targets or the window.
    if (!swap_pending) return;
    swap_pending = false;
    const double cpu_before = frame_log ? thread_cpu_seconds() : 0;
    if (frame_log) {
        glFinish();  // the swap would wait as long: this tells the rasteriser's share from the copy's
        mark_phase(&FrameWork::finished);
    }
    const auto swap_begin = std::chrono::steady_clock::now();
    present();
    // Adds the time to issue the frame and the time to swap it, leaving out whatever ran between
    // end_frame and here. With 6 ms and 9 ms the cost is 15 ms, within the 16.7 ms of a 60 Hz
    // target.
    watch_frame_cost(issue_seconds + std::chrono::duration<double>(std::chrono::steady_clock::now() - swap_begin).count());
    if (!frame_log) return;
    mark_phase(&FrameWork::shown);
    // Added to the amount end_frame stored, so the log covers both halves of the frame.
    frame_work.cpu_seconds += thread_cpu_seconds() - cpu_before;
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (auto line = frame_log->presented(now, frame_work)) Log::info(*line + ", " + quality.describe(target_w, target_h));
}

// ---------------------------------------------------------------- RenderSystem

RenderSystem::RenderSystem(Engine& e, const WindowOptions& o) : impl_(std::make_unique<Impl>(e, o)) {
    // The order matters: the context must exist before the renderer's name can be read, the
    // software flag must be set before the quality and the shadow map, the quality before the
    // targets, and the textures before the GUI renderer. If a step throws, impl_ is still
    // destroyed and frees what was made.
    Impl& m = *impl_;
    m.open_window();
    m.software = is_software_renderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    int start = o.quality_level;
    // A negative level means none was chosen: a software renderer that may adapt starts without
    // multisampling, others start at level 0.
    if (start < 0) start = m.software && o.adaptive_quality ? AdaptiveQuality::no_multisampling : 0;
    m.quality = AdaptiveQuality(start, o.msaa_samples);
    if (FrameLog::wanted()) m.frame_log.emplace();
    m.init_gl();
    m.textures = std::make_unique<TextureLibrary>();
    m.follow_window();  // the first frame is drawn at the window's size
    m.make_targets(std::max(1, e.screen.width), std::max(1, e.screen.height));
    m.gui = std::make_unique<GuiRenderer>(*m.textures);
    m.gui->set_cached(true);
    e.screen.on_change = [this](int w, int h, bool full) { impl_->apply_screen(w, h, full); };
    Log::info(std::string("render: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", OpenGL " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " + std::to_string(m.samples) +
              "x multisampling");
}

RenderSystem::~RenderSystem() {
    // The callback holds this object's pointer, so it is detached before Impl is destroyed.
    impl_->engine.screen.on_change = nullptr;
    impl_.reset();
}

void RenderSystem::after_fixed_step(Engine& e) { impl_->snapshot(e); }

// Begins a frame's drawing. The previous frame is presented first, because a rebuild of the
// targets below would delete the picture it is read from.
void RenderSystem::draw_scene(Engine& e) {
    Impl& m = *impl_;
    // The last frame, finished by the rasteriser while this one ran its steps and scripts.
    m.show_pending();
    // begin_frame stamped this frame's start in next_start while the previous frame was still
    // unshown. Taking it over only now lets that frame's last marks be measured from its own
    // start.
    m.frame_start = m.next_start;
    m.frame_work = FrameWork{};
    m.frame_begin = std::chrono::steady_clock::now();
    if (m.frame_log) m.frame_cpu_begin = thread_cpu_seconds();
    m.mark_phase(&FrameWork::drawing);
    m.stats = RenderStats{};
    // A rebuild for a new size picks up a new quality level as well, so the level needs a look
    // only when the size is unchanged or zero.
    if (e.screen.width > 0 && e.screen.height > 0 && (e.screen.width != m.target_w || e.screen.height != m.target_h))
        m.make_targets(e.screen.width, e.screen.height);
    else if (m.applied_level != m.quality.current())
        m.make_targets(m.target_w, m.target_h);
    const RenderSettings* found = RenderSettings::find(e.scene());
    const RenderSettings& s = found ? *found : m.default_settings;
    m.blur = s.motion_blur;
    // Capped below 1 so that the new picture always has a weight of at least 0.05; at 1 the screen
    // would freeze.
    m.blur_keep = std::clamp(s.motion_blur_amount, 0.0f, 0.95f);
    // Decided once the targets have their final size, and kept for the rest of the frame, since
    // end_frame and present have to agree with where the view was drawn.
    m.direct = m.can_draw_direct();
    m.stats.into_window = m.direct;
    auto* gs = e.system<GuiSystem>();
    m.gui_pending = gs ? &gs->gui() : nullptr;
    m.draw_3d(e, s);
    m.prepare_gui();  // with no camera there was no shadow pass to do it after
    glFlush();  // the rasteriser draws the view while the GUI scripts run
    m.mark_phase(&FrameWork::view_issued);
    // The sweep visits every mesh, so it runs once in 300 frames, about every 5 seconds at 60 a
    // second.
    if (++m.frames_since_sweep >= 300) {
        m.frames_since_sweep = 0;
        m.sweep_meshes();
    }
}

void RenderSystem::end_frame(Engine& e) {
    Impl& m = *impl_;
    if (m.view_pending) m.compose_view();
    // Blurred before the GUI is drawn, which therefore stays sharp and does not enter the
    // accumulated picture.
    m.motion_blur();
    // motion_blur can leave another framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, m.picture_fbo());
    glViewport(0, 0, m.target_w, m.target_h);
    m.gui->draw_prepared();
    glDisable(GL_BLEND);
    glFlush();
    m.has_frame = true;
    m.shown_direct = m.direct;
    // A request to keep the picture holds for one frame. can_draw_direct reads it in draw_scene,
    // so it has to be made before then.
    m.keep_picture = false;
    m.swap_pending = true;
    // Measured from frame_begin, which was taken after the previous frame's swap, so that wait is
    // not counted again.
    m.issue_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m.frame_begin).count();
    m.mark_phase(&FrameWork::gui_issued);
    if (m.frame_log) {
        FrameWork& work = m.frame_work;
        work.cpu_seconds = thread_cpu_seconds() - m.frame_cpu_begin;
        work.triangles = m.stats.triangles;
        work.shadow_triangles = m.stats.shadow_triangles;
        work.draw_calls = m.stats.draw_calls;
    }
    // A scene is built before the next frame: this one is shown first.
    if (e.load_pending()) m.show_pending();
}

void RenderSystem::scene_unloading(Scene&) {
    // Keeps the old scene from showing through the first blurred frames of the next one.
    impl_->accum_valid = false;
    impl_->quality.settle();  // the next scene's first frames compile its shaders
    // Already at the limit, so the next draw_scene sweeps at its end.
    impl_->frames_since_sweep = 300;  // free the old scene's meshes soon
}

Vec2 RenderSystem::window_to_game(float wx, float wy) const {
    const Impl& m = *impl_;
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(m.window, &ww, &wh);
    SDL_GL_GetDrawableSize(m.window, &dw, &dh);
    // Input arrives in window units and the letterbox works in pixels: with a window 800 wide and
    // a drawable of 1600 the factor is 2, and x = 100 becomes pixel 200. A size of zero falls back
    // to a factor of 1.
    const float sx = ww > 0 ? float(dw) / float(ww) : 1.0f, sy = wh > 0 ? float(dh) / float(wh) : 1.0f;
    return window_to_game_point(letterbox(dw, dh, m.target_w, m.target_h), m.target_w, m.target_h, wx * sx, wy * sy);
}

bool RenderSystem::toggle_fullscreen() {
    Impl& m = *impl_;
    m.window_forced = false;  // the player chose: --window held only until now
    // The targets are not rebuilt here: draw_scene notices when the engine's screen size differs
    // from theirs.
    m.set_fullscreen(!m.is_fullscreen);
    if (m.is_fullscreen) {
        // The last full-screen W x H asked for, else the window's picture as it was.
        if (m.full_w > 0) {
            m.engine.screen.width = m.full_w;
            m.engine.screen.height = m.full_h;
        }
        m.engine.screen.fullscreen = true;
    } else {
        m.follow_window();
    }
    return m.is_fullscreen;
}

void RenderSystem::begin_frame(Engine& e) {
    impl_->next_start = std::chrono::steady_clock::now();
    impl_->follow_window();
    // Scripts measure text as the GUI renderer lays it out.
    if (auto* gs = e.system<GuiSystem>()) gs->gui().set_text_measurer(&impl_->gui->text());
}

bool RenderSystem::fullscreen() const { return impl_->is_fullscreen; }

void RenderSystem::keep_picture() { impl_->keep_picture = true; }

void RenderSystem::present_now() { impl_->show_pending(); }

std::vector<unsigned char> RenderSystem::frame_png() {
    Impl& m = *impl_;
    if (!m.has_frame) {
        Log::error("screenshot: no frame drawn yet");
        return {};
    }
    const int w = m.target_w, h = m.target_h;
    std::vector<unsigned char> pixels(std::size_t(w) * h * 3);  // the picture is opaque: RGB
    // A frame drawn directly never reached composed_fbo, so there is nothing of it to read back.
    if (m.shown_direct) {
        Log::error("screenshot: the last frame went straight to the window (keep_picture() before it)");
        return {};
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.composed_fbo);
    // Rows are packed without padding, as the encoder is told by the stride w * 3. By default GL
    // would pad a row 1365 pixels wide from 4095 to 4096 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    std::vector<unsigned char> png;
    stbi_write_png_compression_level = 9;
    stbi_flip_vertically_on_write(1);  // GL rows start at the bottom
    const int ok = stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            auto& to = *static_cast<std::vector<unsigned char>*>(out);
            const auto* bytes = static_cast<const unsigned char*>(data);
            // Appends, so the picture comes out whole even if the encoder hands it over in several
            // pieces.
            to.insert(to.end(), bytes, bytes + size);
        },
        &png, w, h, 3, pixels.data(), w * 3);
    // The flip is a global setting of the library, so it is put back for other users.
    stbi_flip_vertically_on_write(0);
    if (!ok) {
        Log::error("screenshot: cannot encode the PNG picture");
        return {};
    }
    return png;
}

bool RenderSystem::save_screenshot(const std::string& path) {
    const std::vector<unsigned char> png = frame_png();
    // frame_png has already logged the reason.
    if (png.empty()) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // Buffered bytes may reach the disk only on closing, so a full disk can show up here even
    // though fwrite succeeded.
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) Log::error("screenshot " + path + ": cannot write the PNG file");
    return ok;
}

SDL_Window* RenderSystem::window() const { return impl_->window; }
TextureLibrary& RenderSystem::textures() { return *impl_->textures; }
const RenderStats& RenderSystem::stats() const { return impl_->stats; }
// The number of samples in use, which drops to 0 when the view is drawn at a reduced scale.
int RenderSystem::msaa_samples() const { return impl_->samples; }
float RenderSystem::render_scale() const { return impl_->scene_scale; }

}  // namespace sl
