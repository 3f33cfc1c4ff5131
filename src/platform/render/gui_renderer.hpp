#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gui/gui.hpp"
#include "platform/render/font_atlas.hpp"
#include "platform/render/gl_program.hpp"
#include "platform/render/text_layout.hpp"
#include "platform/render/texture_library.hpp"

namespace sl {

// Draws the recorded GUI of a frame with OpenGL 3.3: every command becomes
// quads in one dynamic vertex buffer, drawn back to front; consecutive quads
// of one texture (a picture, or a page of the glyph atlas) share a draw
// call. One texture per call keeps the shader free of branches, which is
// what costs on a software rasteriser. Premultiplied alpha throughout.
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

    int draw_calls() const { return draw_calls_; }  // of the last draw()
    FontAtlas& fonts() { return fonts_; }
    // Serves Gui::set_text_measurer, so scripts measure text as it is drawn.
    TextLayout& text() { return layout_; }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    struct Batch {
        unsigned texture = 0;  // a picture's GL texture, or the atlas page number
        bool glyphs = false;
        int first_quad = 0, quads = 0;
    };

    GuiRenderer(TextureLibrary& textures, std::unique_ptr<FontAtlas> own, FontAtlas* shared);
    void add_picture(const GuiCommand& c, int width, int height);
    void add_label(const GuiCommand& c, int width, int height);
    // Skipped when it falls outside width × height.
    void add_quad(const Mat2D& m, const Rect& r, const Rect& uv, Rgba8 color, unsigned texture, bool glyphs, int width,
                  int height);
    void use_texture(unsigned texture, bool glyphs);
    void upload_atlas();
    void ensure_indices(int quads);

    TextureLibrary& textures_;
    std::unique_ptr<FontAtlas> own_fonts_;
    FontAtlas& fonts_;
    TextLayout layout_;

    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    unsigned picture_sampler_ = 0, glyph_sampler_ = 0;
    int screen_uniform_ = -1;
    int index_quads_ = 0;
    std::vector<unsigned> page_textures_;
    int atlas_generation_ = 0;
    int draw_calls_ = 0;
    bool reported_unnamed_ = false;

    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<GlyphQuad> glyphs_;
};

}  // namespace sl
