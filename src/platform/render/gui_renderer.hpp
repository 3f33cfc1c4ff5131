#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gui/gui.hpp"
#include "platform/render/font_atlas.hpp"
#include "platform/render/gl_program.hpp"
#include "platform/render/gui_tiles.hpp"
#include "platform/render/text_layout.hpp"
#include "platform/render/texture_library.hpp"

namespace sl {

// Draws the recorded GUI of a frame with OpenGL 3.3: every command becomes
// quads in one dynamic vertex buffer, drawn back to front; consecutive quads
// of one texture (a picture, or a page of the glyph atlas) share a draw
// call. One texture per call keeps the shader free of branches, which is
// what costs on a software rasteriser. Premultiplied alpha throughout.
// Cached (set_cached), the GUI is drawn into a picture of its own that keeps
// what did not change: each frame only the tiles whose quads changed are
// drawn again, and the picture is laid over the frame in one call (most of a
// HUD stands still; its layered gauges then cost one texel per pixel).
// Construct it while a GL context is current.
class GuiRenderer {
public:
    struct Rgba8 {
        std::uint8_t r, g, b, a;
    };

    GuiRenderer(TextureLibrary& textures, FontAtlas& fonts);
    explicit GuiRenderer(TextureLibrary& textures);  // with fonts of its own
    ~GuiRenderer();
    GuiRenderer(const GuiRenderer&) = delete;
    GuiRenderer& operator=(const GuiRenderer&) = delete;

    // Into the bound framebuffer of width × height: GUI pixels, origin top
    // left, y down. Leaves blending on and depth testing off.
    void draw(const Gui& gui, int width, int height);
    // draw() in two halves: prepare() lays out the quads and brings the
    // cached picture up to date (drawing only into that picture, so a
    // rasteriser can do it while the frame's other drawing goes on);
    // draw_prepared() then lays the GUI over the bound framebuffer.
    void prepare(const Gui& gui, int width, int height);
    void draw_prepared();

    // Keep the drawn GUI in a picture and redraw only its changed tiles.
    void set_cached(bool cached);

    int draw_calls() const { return draw_calls_; }  // of the last draw()
    FontAtlas& fonts() { return fonts_; }
    // Serves Gui::set_text_measurer, so scripts measure text as it is drawn.
    TextLayout& text() { return layout_; }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    enum class Sampling { Picture, Glyphs, Exact };  // Exact: texel for pixel (the cached picture)
    struct Batch {
        unsigned texture = 0;  // a picture's GL texture, or the atlas page number
        Sampling sampling = Sampling::Picture;
        int first_quad = 0, quads = 0;
    };
    struct QuadBounds {
        float x0, y0, x1, y1;
    };

    GuiRenderer(TextureLibrary& textures, std::unique_ptr<FontAtlas> own, FontAtlas* shared);
    void add_picture(const GuiCommand& c, int width, int height);
    void add_label(const GuiCommand& c, int width, int height);
    // Skipped when it falls outside width × height.
    void add_quad(const Mat2D& m, const Rect& r, const Rect& uv, Rgba8 color, unsigned texture, bool glyphs, int width,
                  int height);
    static void use_texture(std::vector<Batch>& batches, std::size_t quads, unsigned texture, Sampling sampling);
    void upload_atlas();
    void ensure_indices(int quads);
    // The quads of `batches` into the bound framebuffer, in order.
    void draw_quads(const std::vector<Vertex>& vertices, const std::vector<Batch>& batches, int width, int height);
    // Brings the cached picture up to date; false when too much changed and
    // the GUI is better drawn straight.
    bool refresh_cache(int width, int height);
    static void unbind();
    void make_cache(int width, int height);
    void free_cache();
    // One quad per run of tiles, `texture` over it (the mask, the picture).
    void add_runs(const std::vector<GuiTiles::Run>& runs, int width, int height, Rgba8 color, unsigned texture,
                  Sampling sampling);

    TextureLibrary& textures_;
    std::unique_ptr<FontAtlas> own_fonts_;
    FontAtlas& fonts_;
    TextLayout layout_;

    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    unsigned picture_sampler_ = 0, glyph_sampler_ = 0, exact_sampler_ = 0;
    int screen_uniform_ = -1;
    int index_quads_ = 0;
    std::vector<unsigned> page_textures_;
    int atlas_generation_ = 0;
    int draw_calls_ = 0;
    bool reported_unnamed_ = false;
    // What prepare() left for draw_prepared(): nothing, the quads, or the cached picture.
    enum class Prepared { Nothing, Quads, Cached };
    Prepared prepared_ = Prepared::Nothing;
    int width_ = 0, height_ = 0;  // of the prepared frame

    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<GlyphQuad> glyphs_;

    bool cached_ = false;
    GuiTiles tiles_;
    std::vector<QuadBounds> bounds_;  // of each quad in vertices_
    unsigned cache_fbo_ = 0, cache_texture_ = 0, cache_depth_ = 0;
    int cache_width_ = 0, cache_height_ = 0;
    bool cache_valid_ = false;
    int cached_texture_generation_ = -1, cached_atlas_generation_ = -1;
    std::vector<Vertex> redraw_vertices_, overlay_vertices_;
    std::vector<Batch> redraw_batches_, overlay_batches_;
};

}  // namespace sl
