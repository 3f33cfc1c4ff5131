#pragma once
// Internal to the renderer: the state behind RenderSystem.
#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/render/adaptive_quality.hpp"
#include "platform/render/frame_log.hpp"
#include "platform/render/gl_program.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_programs.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/gui_renderer.hpp"
#include "platform/render/texture_library.hpp"

namespace sl {

class MeshRenderer;
class ParticleEmitter;
class Camera;

// A part of a big mesh (terrain, a track's walls) that is culled on its own:
// its triangles are one run of the index buffer.
struct MeshChunk {
    GLsizei first = 0, count = 0;  // indices
    Vec3 centre{0};                // bounds in mesh space
    float radius = 0;
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei index_count = 0;
    std::size_t vertex_count = 0;
    std::weak_ptr<const Mesh> source;
    std::vector<MeshChunk> chunks;  // empty for meshes drawn whole
};

// Splits a big mesh's triangles into a grid over its x/z bounds; `indices`
// comes back reordered so each chunk is contiguous. Small meshes get no chunks.
std::vector<MeshChunk> chunk_mesh(const Mesh& mesh, std::vector<std::uint32_t>& indices);

struct DrawItem {
    const MeshRenderer* renderer;
    GpuMesh* gpu;
    Mat4 model;
    float depth;  // along the view axis, for sorting
    bool shadowed;  // receives shadows and reaches into the shadowed distance
};

// One corner of a particle quad (world space; the quads are built on the CPU).
struct ParticleVertex {
    float x, y, z;
    float u, v;
    std::uint8_t r, g, b, a;
};

struct EmitterDraw {
    const ParticleEmitter* emitter;
    std::size_t first, count;  // quads
    float depth;
};

// Frame-wide values of the 3D pass.
struct FrameView {
    Mat4 camera_world{1.0f};
    Mat4 view{1.0f}, proj{1.0f}, view_proj{1.0f};
    Vec3 camera_pos{0};
    Vec4 planes[6];
    float aspect = 1;
};

// The values every mesh program shares in a frame.
struct MeshFrame {
    Mat4 view_proj{1.0f}, shadow_matrix{1.0f};
    float shadow_offset = 0;
    Vec4 shadow_params{0};
    Vec3 sun_dir{0}, sun_color{0}, ambient{0}, camera_pos{0}, camera_fwd{0}, fog_color{0}, fog{0};
};

struct RenderSystem::Impl {
    Impl(Engine& e, const WindowOptions& o) : engine(e), options(o) {}
    ~Impl();

    Engine& engine;
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool video_started = false;
    bool is_fullscreen = false;
    // --window WxH: a window of that size whatever the game asks, until the player switches.
    bool window_forced = false;
    int window_w = 0, window_h = 0;  // the client size to come back to from full screen
    SDL_Rect borders{0, 0, 0, 0};   // the title bar and frame: top in y, bottom in h, left in x, right in w
    int full_w = 0, full_h = 0;     // the last full-screen W x H the game asked for

    // Offscreen targets, W x H.
    int target_w = 0, target_h = 0, samples = 0;
    float scene_scale = 1.0f;  // the 3D view drawn smaller and scaled up
    int scene_w = 0, scene_h = 0;

    // Frame cost watch for adaptive quality: render work plus the swap.
    std::chrono::steady_clock::time_point frame_begin;
    double frame_cpu_begin = 0;  // the drawing thread's CPU time then, for the frame log
    AdaptiveQuality quality{0, 0};
    int applied_level = 0;  // what the targets were made for
    bool software = false;  // a software rasteriser draws
    bool window_depth = false;  // the window has a depth buffer (the smoothing pass marks edges in it)
    std::optional<FrameLog> frame_log;  // SCRAPLINE_TRACE_FRAMES
    std::chrono::steady_clock::time_point frame_start;  // with the frame log: its input read
    std::chrono::steady_clock::time_point next_start;   // the next frame's, while this one waits to be shown
    FrameWork frame_work;  // with the frame log: this frame's so far
    // A drawn frame waits for its swap until the next frame has run its steps
    // and scripts, so the rasteriser finishes it meanwhile.
    bool swap_pending = false;
    double issue_seconds = 0;  // its drawing, from draw_scene to the end of end_frame
    // The 3D view's own target: multisampled (resolved into the composed one), or
    // a texture the smoothing pass reads into the composed one (or a smaller
    // view scaled up into it).
    GLuint view_fbo = 0, view_color = 0, view_depth = 0, view_tex = 0;
    GLuint composed_fbo = 0, composed_tex = 0, composed_depth = 0;
    GLuint accum_fbo = 0, accum_tex = 0;
    bool accum_valid = false;
    GLuint shadow_fbo = 0, shadow_tex = 0;
    int shadow_size = 0;
    bool has_frame = false;
    bool direct = false;  // this frame is drawn straight into the window (WindowOptions::present_direct)
    bool blur = false;    // this frame has motion blur
    float blur_keep = 0;  // and keeps this share of the last picture
    bool view_pending = false;  // the 3D view is drawn, not yet smoothed or scaled into the picture
    const Gui* gui_pending = nullptr;  // this frame's GUI, not yet prepared
    bool shown_direct = false;  // and the last one presented was
    bool keep_picture = false;  // the next frame is composed offscreen all the same
    bool shadows_on = false;  // this frame has a shadow map
    Vec4 view_planes[6];      // this frame's view, for chunk culling
    Mat4 shadow_view{1.0f};   // and its shadow box: light space, |x|, |y| <= radius, 0 <= z <= depth
    float shadow_radius = 0, shadow_depth = 0;

    GlProgram shadow_prog, sky_prog, particle_prog, blend_prog, edge_mark_prog, smooth_prog;
    MeshPrograms mesh_programs;
    MeshFrame mesh_frame;  // this frame's values shared by every mesh program
    unsigned frame_serial = 0;
    struct {
        GLint mvp;
    } su{};
    struct {
        GLint camera_rot, tan, top, horizon, bottom, sun_dir, sun_color, fog_color;
    } ku{};
    struct {
        GLint view_proj, camera_pos, camera_fwd, fog, tint, additive, use_tex, fog_color, tex;
    } pu{};
    struct {
        GLint tex, alpha;
    } bu{};
    GLint smooth_texel = -1;
    GLuint empty_vao = 0;
    GLuint material_sampler = 0;
    GLuint noise_tex = 0;
    GLuint particle_vao = 0, particle_vbo = 0, particle_ibo = 0;
    std::size_t particle_capacity = 0;  // bytes of the vertex buffer
    std::size_t particle_quads = 0;     // quads the index buffer covers
    GLuint trail_vao = 0, trail_vbo = 0, trail_ibo = 0;
    std::size_t trail_vcap = 0, trail_icap = 0;

    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::vector<DrawItem> opaque, transparent, casters;
    std::vector<ParticleVertex> particle_data;
    std::vector<EmitterDraw> emitter_draws;
    std::vector<Vertex> trail_vertices;
    std::vector<std::uint32_t> trail_indices;
    int frames_since_sweep = 0;

    std::unique_ptr<TextureLibrary> textures;
    std::unique_ptr<GuiRenderer> gui;
    RenderSettings default_settings;
    RenderStats stats;

    void open_window();
    void init_gl();
    void make_targets(int w, int h);
    void free_targets();
    // Where the smoothed view and the GUI go this frame.
    GLuint picture_fbo() const { return direct ? 0 : composed_fbo; }
    // Where the 3D view is smoothed or scaled to: the picture, or the composed
    // target the motion blur reads.
    GLuint view_target() const { return blur ? composed_fbo : picture_fbo(); }
    // The view into view_target(): smoothed, or scaled up.
    void compose_view();
    bool can_draw_direct() const;
    void make_shadow_map(int size);
    void apply_screen(int w, int h, bool full);
    void set_fullscreen(bool full);
    void fit_window(int w, int h);
    // In a window, W x H is the window's own client size.
    void follow_window();

    GpuMesh* gpu_mesh(const MeshPtr& mesh);
    void sweep_meshes();

    // Passes (render_scene.cpp).
    void snapshot(Engine& e);
    void draw_3d(Engine& e, const RenderSettings& s);
    void gather(const Scene& scene, const FrameView& fv, float fraction, const Vec3* shadow_box_center,
                const Mat4* light_view, float shadow_radius, float shadow_depth);
    void draw_items(std::span<const DrawItem> items, bool blended);
    // The mesh program for a feature mix (MeshPrograms::key), in use, holding this frame's shared values.
    const MeshUniforms& use_mesh_program(int key);
    // Draws a mesh whole, or only its chunks inside this frame's view (or shadow box).
    void draw_mesh(const DrawItem& it, bool shadow_pass, int& triangles);
    void draw_shadow_map(const Mat4& light_vp);
    void draw_sky(const FrameView& fv, const RenderSettings& s, Vec3 sun_dir, Vec3 sun_color);
    void draw_trails(const Scene& scene, const FrameView& fv, float fraction, double now);
    void draw_particles(const Scene& scene, const FrameView& fv, float fraction, float dt, const RenderSettings& s);
    // The view without multisampling into the picture, its edges smoothed.
    void smooth_view();
    // With blur on: the picture blended into the accumulated one, which then is the picture.
    void motion_blur();
    // Into the bound target: `accum`, then `picture` blended over it with
    // `alpha`; without `accum`, `picture` alone (blended over what is there
    // when blending is on).
    void blend_pictures(GLuint accum, GLuint picture, float alpha);
    void present();
    // The frame waiting for its swap, if any, to the window.
    void show_pending();
    // `spent`: the drawing of a frame and its swap.
    void watch_frame_cost(double spent);
    // With the frame log: this step of the frame is done now.
    void mark_phase(double FrameWork::*phase);
    // The shadow map's draws are issued: the GUI is prepared while the
    // rasteriser draws the map the view's first draw waits for.
    void shadow_pass_issued();
    // This frame's GUI laid out and its cached picture brought up to date, once.
    void prepare_gui();
};

}  // namespace sl
