/*
 * Turns a GUI's draw commands into textured quads in screen pixels and draws them in order,
 * batched by texture, with premultiplied blending. prepare() builds the quads, uploads changed
 * glyph pages and, in cached mode, brings an offscreen picture of the GUI up to date;
 * draw_prepared() then draws either the quads or the covered tiles of that picture into the bound
 * framebuffer. Tiles whose quads differ from the last frame's decide how much of the picture is
 * redrawn. The GL context must be current throughout, from construction to destruction.
 */
#include "platform/render/gui_renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/log.hpp"

namespace sl {

namespace {

// Maps pixels from the top left, y down, to clip space: on an 800x600 screen (400, 150) becomes
// (0, 0.5). The constant z gives every quad the same depth, which the GL_EQUAL test in
// refresh_cache() relies on.
const char* const vertex_source = R"(#version 330 core
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_pos.x / u_screen.x * 2.0 - 1.0, 1.0 - a_pos.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

// Both factors are premultiplied, so their product is too, as the blend function in gui_state()
// expects.
const char* const fragment_source = R"(#version 330 core
// Pictures are premultiplied RGBA; glyph pages read as (c, c, c, c): white coverage.
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = v_color * texture(u_texture, v_uv);
}
)";

// Clamped before the cast, so values out of range cannot wrap; 0.5 gives 127.5, which rounds to
// 128.
std::uint8_t unit_byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The column of the matrix that stretches most: screen pixels per GUI unit.
float pixel_scale(const Mat2D& m) { return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d)); }

}  // namespace

GuiRenderer::GuiRenderer(TextureLibrary& textures) : GuiRenderer(textures, std::make_unique<FontAtlas>(), nullptr) {}

GuiRenderer::GuiRenderer(TextureLibrary& textures, FontAtlas& fonts) : GuiRenderer(textures, nullptr, &fonts) {}

// Each public constructor passes exactly one of own and shared. Members are initialised in the
// order the class declares them, so own_fonts_ has to come before fonts_, and fonts_ before
// layout_ and atlas_generation_.
GuiRenderer::GuiRenderer(TextureLibrary& textures, std::unique_ptr<FontAtlas> own, FontAtlas* shared)
    : textures_(textures),
      own_fonts_(std::move(own)),
      fonts_(shared ? *shared : *own_fonts_),
      layout_(fonts_),
      atlas_generation_(fonts_.generation()) {
    // A failed build leaves the program's id at 0, and prepare() then returns early: the program
    // runs on without a GUI. The texture unit is set just once because uniform values stay with
    // the linked program.
    try {
        program_.build("gui", vertex_source, fragment_source);
        program_.use();
        glUniform1i(program_.uniform("u_texture"), 0);
        screen_uniform_ = program_.uniform("u_screen");
        glUseProgram(0);
    } catch (const std::exception& e) {
        Log::error(std::string("gui renderer: ") + e.what() + "; the GUI will not show");
    }

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);  // kept by the vertex array
    // Each attribute pointer records the buffer bound at the time of the call, so vbo_ must be
    // bound here; later draws need only the vertex array.
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes 0..255 to 0..1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // A sampler bound to a unit overrides the texture's own filter and wrap settings, so the same
    // texture can be drawn differently without changing it.
    glGenSamplers(1, &picture_sampler_);
    glSamplerParameteri(picture_sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(picture_sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The nearest mip level only: blending two costs a software rasteriser a third of the pass.
    glSamplerParameteri(picture_sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(picture_sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenSamplers(1, &glyph_sampler_);
    glSamplerParameteri(glyph_sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(glyph_sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(glyph_sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(glyph_sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // For the cached picture, which is drawn pixel for pixel and must not be blurred.
    glGenSamplers(1, &exact_sampler_);
    glSamplerParameteri(exact_sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(exact_sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(exact_sampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(exact_sampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// program_ deletes itself after this body, so the context has to stay current until the whole
// destructor is done.
GuiRenderer::~GuiRenderer() {
    free_cache();
    if (!page_textures_.empty()) glDeleteTextures(static_cast<GLsizei>(page_textures_.size()), page_textures_.data());
    glDeleteSamplers(1, &picture_sampler_);
    glDeleteSamplers(1, &glyph_sampler_);
    glDeleteSamplers(1, &exact_sampler_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
}

// Extends the last batch or opens a new, empty one; the caller raises its quad count. Only the
// last batch is compared because later quads paint over earlier ones: textures A, A, B, A make
// three batches, not two. The sampling is part of the match since a glyph batch holds an atlas
// page number where the others hold a GL texture name.
void GuiRenderer::use_texture(std::vector<Batch>& batches, std::size_t quads, unsigned texture, Sampling sampling) {
    if (!batches.empty() && batches.back().texture == texture && batches.back().sampling == sampling) return;
    batches.push_back({texture, sampling, static_cast<int>(quads), 0});
}

namespace {

// What a quad draws: its corners, uv and colour, and its texture.
template <class Vertex>
std::uint64_t quad_signature(const Vertex* corners, unsigned texture, bool glyphs) {
    // FNV-1a over the raw vertex bytes, so a change in position, uv or colour changes the
    // signature. The last step shifts the texture up one bit to make room for the glyph flag:
    // glyph page 3 mixes in 7, GL texture 3 mixes in 6.
    std::uint64_t h = 0xcbf29ce484222325ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(corners);
    for (std::size_t i = 0; i < 4 * sizeof(Vertex); ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
    return (h ^ (static_cast<std::uint64_t>(texture) << 1 | (glyphs ? 1u : 0u))) * 0x100000001b3ull;
}

}  // namespace

void GuiRenderer::add_quad(const Mat2D& m, const Rect& r, const Rect& uv, Rgba8 color, unsigned texture, bool glyphs,
                           int width, int height) {
    // The corners go clockwise from the top left as seen on screen without rotation; the vertices
    // below and the index pattern in ensure_indices() follow the same order.
    float px[4], py[4];
    m.apply(r.x, r.y, px[0], py[0]);
    m.apply(r.x + r.width, r.y, px[1], py[1]);
    m.apply(r.x + r.width, r.y + r.height, px[2], py[2]);
    m.apply(r.x, r.y + r.height, px[3], py[3]);
    // The box around the transformed corners. For a rotated quad it is larger than the quad, so
    // the test below may keep one that shows nothing but drops none that shows.
    const auto [x0, x1] = std::minmax({px[0], px[1], px[2], px[3]});
    const auto [y0, y1] = std::minmax({py[0], py[1], py[2], py[3]});
    if (x1 <= 0 || y1 <= 0 || x0 >= static_cast<float>(width) || y0 >= static_cast<float>(height)) return;  // off screen

    // Comes after the screen test, so a dropped quad never opens a batch. The quad's index is the
    // number of vertices so far divided by 4.
    use_texture(batches_, vertices_.size() / 4, texture, glyphs ? Sampling::Glyphs : Sampling::Picture);
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    vertices_.push_back({px[0], py[0], u0, v0, color.r, color.g, color.b, color.a});
    vertices_.push_back({px[1], py[1], u1, v0, color.r, color.g, color.b, color.a});
    vertices_.push_back({px[2], py[2], u1, v1, color.r, color.g, color.b, color.a});
    vertices_.push_back({px[3], py[3], u0, v1, color.r, color.g, color.b, color.a});
    ++batches_.back().quads;
    // Keeps bounds_ in step with the quads: bounds_[q] belongs to vertices 4q to 4q + 3, which
    // refresh_cache() depends on.
    if (cached_) {
        bounds_.push_back({x0, y0, x1, y1});
        tiles_.add(x0, y0, x1, y1, quad_signature(&vertices_[vertices_.size() - 4], texture, glyphs));
    }
}

namespace {

// Premultiplied bytes, clamped to 0..1.
GuiRenderer::Rgba8 premultiplied(const Color& c) {
    // Colour (1, 0.5, 0) at alpha 0.5 becomes the bytes 128, 64, 0, 128.
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return {unit_byte(c.r * a), unit_byte(c.g * a), unit_byte(c.b * a), unit_byte(a)};
}

}  // namespace

// A command with no name is skipped and logged once per renderer, not each frame. A name that
// yields no texture is drawn with the fallback instead, so it still takes up its place on screen.
void GuiRenderer::add_picture(const GuiCommand& c, int width, int height) {
    if (c.texture.empty()) {
        if (!reported_unnamed_) Log::error("gui: a picture with no name was drawn (a texture field left unset?)");
        reported_unnamed_ = true;
        return;
    }
    unsigned tex = textures_.gl_texture(c.texture.name);
    if (!tex) tex = textures_.fallback_texture();
    add_quad(c.matrix, c.rect, c.uv, premultiplied(c.tint), tex, false, width, height);
}

void GuiRenderer::add_label(const GuiCommand& c, int width, int height) {
    const Rgba8 color = premultiplied(c.style.color * c.tint);
    // Tests the rounded byte, so text too faint to reach 1/255 skips the layout as well.
    if (color.a == 0) return;
    glyphs_.clear();
    // The layout is told how many screen pixels a GUI unit covers, but its quads come back in GUI
    // units: add_quad() still applies the matrix to them.
    layout_.layout(c.text, c.style, c.rect, pixel_scale(c.matrix), glyphs_);
    for (const GlyphQuad& q : glyphs_)
        add_quad(c.matrix, Rect{q.x0, q.y0, q.x1 - q.x0, q.y1 - q.y0}, Rect{q.u0, q.v0, q.u1 - q.u0, q.v1 - q.v0}, color,
                 static_cast<unsigned>(q.page), true, width, height);
}

// Keeps page_textures_[i] a copy of atlas page i: new pages are uploaded whole, known ones only in
// their dirty rows. Needs to run after the last label is laid out and before any glyph quad is
// drawn.
void GuiRenderer::upload_atlas() {
    if (fonts_.generation() != atlas_generation_) {
        // The atlas started over: every page is new.
        if (!page_textures_.empty()) glDeleteTextures(static_cast<GLsizei>(page_textures_.size()), page_textures_.data());
        page_textures_.clear();
        atlas_generation_ = fonts_.generation();
    }
    constexpr int size = FontAtlas::page_size;
    // Pages are one byte a pixel with no padding between rows; GL's default alignment of 4 would
    // misread a row length that is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    for (int i = 0; i < fonts_.page_count(); ++i) {
        const FontAtlas::Page& page = fonts_.page(i);
        if (i >= static_cast<int>(page_textures_.size())) {
            GLuint id = 0;
            glGenTextures(1, &id);
            glBindTexture(GL_TEXTURE_2D, id);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, page.pixels.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
            const GLint coverage[] = {GL_RED, GL_RED, GL_RED, GL_RED};  // premultiplied white
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, coverage);
            page_textures_.push_back(id);
        } else if (page.dirty_top < page.dirty_bottom) {
            // dirty_bottom is exclusive: rows 10 to 25 upload 15 full rows, read from 10 * size
            // bytes into the page.
            glBindTexture(GL_TEXTURE_2D, page_textures_[i]);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, page.dirty_top, size, page.dirty_bottom - page.dirty_top, GL_RED,
                            GL_UNSIGNED_BYTE, page.pixels.data() + static_cast<std::size_t>(page.dirty_top) * size);
        }
        fonts_.mark_clean(i);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// Grows the shared index buffer to hold at least this many quads. The pattern is the same for all
// vertex data, so it is rewritten only to grow, and at least doubles: 1500 quads after 1024 make
// room for 2048. The vertex array must be bound, because it holds the element buffer binding that
// glBufferData writes through.
void GuiRenderer::ensure_indices(int quads) {
    if (quads <= index_quads_) return;
    const int n = std::max(quads, std::max(1024, index_quads_ * 2));
    std::vector<GLuint> indices(static_cast<std::size_t>(n) * 6);
    for (int q = 0; q < n; ++q) {
        const GLuint v = static_cast<GLuint>(q) * 4;
        GLuint* i = &indices[static_cast<std::size_t>(q) * 6];
        i[0] = v;
        i[1] = v + 1;
        i[2] = v + 2;
        i[3] = v + 2;
        i[4] = v + 3;
        i[5] = v;
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);
    index_quads_ = n;
}

// Turning the cache on allocates nothing; refresh_cache() makes the picture when it finds the size
// does not match.
void GuiRenderer::set_cached(bool cached) {
    if (cached == cached_) return;
    cached_ = cached;
    if (!cached) free_cache();
}

// Leaves cache_fbo_ bound on success, so the caller has to restore its own framebuffers.
void GuiRenderer::make_cache(int width, int height) {
    free_cache();
    glGenTextures(1, &cache_texture_);
    glBindTexture(GL_TEXTURE_2D, cache_texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // Depth serves only to mark the changed tiles in a partial redraw.
    glGenRenderbuffers(1, &cache_depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, cache_depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &cache_fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, cache_fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, cache_texture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, cache_depth_);
    // Clearing cached_ stops later frames from trying again until set_cached(true) is called.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::error("gui renderer: the cached picture's framebuffer is not complete; the GUI is drawn straight");
        free_cache();
        cached_ = false;
        return;
    }
    cache_width_ = width;
    cache_height_ = height;
}

// Can be called repeatedly. A size of 0 never matches a frame's, as prepare() refuses empty sizes,
// so the next cached refresh makes a new picture.
void GuiRenderer::free_cache() {
    if (cache_fbo_) glDeleteFramebuffers(1, &cache_fbo_);
    if (cache_depth_) glDeleteRenderbuffers(1, &cache_depth_);
    if (cache_texture_) glDeleteTextures(1, &cache_texture_);
    cache_fbo_ = cache_depth_ = cache_texture_ = 0;
    cache_width_ = cache_height_ = 0;
    cache_valid_ = false;
}

void GuiRenderer::add_runs(const std::vector<GuiTiles::Run>& runs, int width, int height, Rgba8 color,
                           unsigned texture, Sampling sampling) {
    // With no runs both lists stay empty, and draw_quads() then does nothing.
    overlay_vertices_.clear();
    overlay_batches_.clear();
    if (runs.empty()) return;
    use_texture(overlay_batches_, 0, texture, sampling);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    constexpr int t = GuiTiles::tile_size;
    for (const GuiTiles::Run& r : runs) {
        // A run covers the tiles first to last - 1 of one row, last being exclusive. Tiles that
        // stick out past the right or bottom edge are cut to the screen, so uv stays within 0..1;
        // at height 600, y 150 gives v 0.75.
        const float x0 = static_cast<float>(r.first * t), x1 = std::min(w, static_cast<float>(r.last * t));
        const float y0 = static_cast<float>(r.row * t), y1 = std::min(h, static_cast<float>((r.row + 1) * t));
        // The picture's rows run bottom up, the GUI's top down.
        const float u0 = x0 / w, u1 = x1 / w, v0 = 1 - y0 / h, v1 = 1 - y1 / h;
        overlay_vertices_.push_back({x0, y0, u0, v0, color.r, color.g, color.b, color.a});
        overlay_vertices_.push_back({x1, y0, u1, v0, color.r, color.g, color.b, color.a});
        overlay_vertices_.push_back({x1, y1, u1, v1, color.r, color.g, color.b, color.a});
        overlay_vertices_.push_back({x0, y1, u0, v1, color.r, color.g, color.b, color.a});
    }
    overlay_batches_.back().quads = static_cast<int>(runs.size());
}

// Brings the offscreen picture up to this frame. True means it can be shown; false means
// draw_prepared() has to draw the quads themselves. Expects the state, program and screen size
// that prepare() sets just before.
bool GuiRenderer::refresh_cache(int width, int height) {
    tiles_.finish();
    // Made before the check below: its first upload moves the generation.
    const unsigned clear_texture = textures_.fallback_texture();
    if (textures_.generation() != cached_texture_generation_ || fonts_.generation() != cached_atlas_generation_) {
        cache_valid_ = false;  // a picture may show other pixels under the same name
        cached_texture_generation_ = textures_.generation();
        cached_atlas_generation_ = fonts_.generation();
    }
    // Much changed since the last frame: the picture would be redrawn about as often as it is shown.
    if (tiles_.changed_count() * 2 > tiles_.covered_count()) {
        // The picture now lacks this frame's changes, so the next calmer frame must redraw it
        // whole. With 50 covered tiles, 26 changed ones end up here and 25 do not.
        cache_valid_ = false;
        return false;
    }
    // The caller may have its own framebuffer bound, with different draw and read targets, so both
    // are saved and put back on each way out from here.
    GLint draw_target = 0, read_target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_target);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_target);
    const auto restore = [&] {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw_target));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_target));
    };
    if (width != cache_width_ || height != cache_height_) make_cache(width, height);
    // make_cache() clears cached_ when the framebuffer cannot be used.
    if (!cached_) {
        restore();
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, cache_fbo_);
    if (!cache_valid_) {
        // Starts from transparent black, so premultiplied blending leaves a picture that can
        // itself be blended over the scene like a single quad.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        draw_quads(vertices_, batches_, width, height);
        cache_valid_ = true;
    } else if (tiles_.changed_count() > 0) {
        // The changed tiles cleared and marked in depth; the quads over them drawn there only.
        glClearDepth(1.0);
        glClear(GL_DEPTH_BUFFER_BIT);
        // GL writes depth only while the test is enabled, hence GL_ALWAYS rather than no test. The
        // tile quads leave their constant depth where they draw; everywhere else keeps the cleared
        // 1.0.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_ALWAYS);
        glDepthMask(GL_TRUE);
        // With blending on, transparent black would leave the old pixels as they are; without it,
        // it replaces them.
        glDisable(GL_BLEND);
        // The zero colour makes the texture's content irrelevant, but draw_quads() skips batches
        // without a texture, so a real one is passed.
        add_runs(tiles_.changed_runs(), width, height, {0, 0, 0, 0}, clear_texture, Sampling::Picture);
        draw_quads(overlay_vertices_, overlay_batches_, width, height);
        glEnable(GL_BLEND);
        // All quads share one depth, so this passes only inside the marked tiles, and a quad
        // reaching beyond them cannot blend a second time over pixels that were kept.
        glDepthFunc(GL_EQUAL);
        glDepthMask(GL_FALSE);
        // Collects every quad that touches a changed tile, unchanged ones too, since clearing the
        // tile erased them as well. The original order is kept so overlaps look the same. If none
        // is left, the tiles just stay clear, as when a picture has gone.
        redraw_vertices_.clear();
        redraw_batches_.clear();
        for (const Batch& b : batches_)
            for (int q = b.first_quad; q < b.first_quad + b.quads; ++q) {
                const QuadBounds& r = bounds_[static_cast<std::size_t>(q)];
                if (!tiles_.touches_changed(r.x0, r.y0, r.x1, r.y1)) continue;
                use_texture(redraw_batches_, redraw_vertices_.size() / 4, b.texture, b.sampling);
                const auto first = vertices_.begin() + static_cast<std::ptrdiff_t>(q) * 4;
                redraw_vertices_.insert(redraw_vertices_.end(), first, first + 4);
                ++redraw_batches_.back().quads;
            }
        draw_quads(redraw_vertices_, redraw_batches_, width, height);
        // Back to GL's defaults. The depth mask matters for the next partial redraw too: glClear
        // does not clear depth while it is off.
        glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
    }
    restore();
    return true;
}

// Uploads the vertices and issues one draw call per batch, in order. Expects the program, u_screen
// and blending to be set already.
void GuiRenderer::draw_quads(const std::vector<Vertex>& vertices, const std::vector<Batch>& batches, int width,
                             int height) {
    if (batches.empty()) return;
    glViewport(0, 0, width, height);
    glBindVertexArray(vao_);
    ensure_indices(static_cast<int>(vertices.size() / 4));
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    // Assumes nothing about earlier bindings: these values match no real batch, so the first one
    // drawn binds both its sampler and its texture.
    unsigned bound = 0;
    int bound_sampling = -1;
    for (const Batch& b : batches) {
        unsigned tex = b.texture;
        // Glyph batches hold a page number, turned into a texture only here, after upload_atlas()
        // has run. A page with no texture gives 0 and is skipped.
        if (b.sampling == Sampling::Glyphs) tex = b.texture < page_textures_.size() ? page_textures_[b.texture] : 0;
        if (!tex || !b.quads) continue;
        if (bound_sampling != static_cast<int>(b.sampling)) {
            glBindSampler(0, b.sampling == Sampling::Glyphs  ? glyph_sampler_
                             : b.sampling == Sampling::Exact ? exact_sampler_
                                                             : picture_sampler_);
            bound_sampling = static_cast<int>(b.sampling);
        }
        if (tex != bound) {
            glBindTexture(GL_TEXTURE_2D, tex);
            bound = tex;
        }
        // The last argument is a byte offset into the index buffer: quad 10 starts at index 60,
        // byte 240.
        glDrawElements(GL_TRIANGLES, b.quads * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(b.first_quad) * 6 * sizeof(GLuint)));
        ++draw_calls_;
    }
}

void GuiRenderer::draw(const Gui& gui, int width, int height) {
    prepare(gui, width, height);
    draw_prepared();
}

namespace {

// Sets everything the GUI passes depend on, since other drawing may have changed it. GL_ONE for
// the source fits colours already multiplied by their alpha.
void gui_state() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

// A sampler left on unit 0 would override the settings of whatever texture is drawn there next.
void GuiRenderer::unbind() {
    glBindSampler(0, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
}

// Does all the work that may switch framebuffers or upload textures, leaving draw_prepared() with
// only the drawing into the target.
void GuiRenderer::prepare(const Gui& gui, int width, int height) {
    draw_calls_ = 0;
    // Set before the early returns, so after any of them draw_prepared() draws nothing rather than
    // an old frame.
    prepared_ = Prepared::Nothing;
    if (!program_.id() || width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    textures_.set_screen_height(height);
    fonts_.trim(8);

    vertices_.clear();
    batches_.clear();
    bounds_.clear();
    if (cached_) tiles_.begin(width, height);
    const std::vector<const GuiCommand*> order = gui.draw_order();
    // The names are gathered first so the texture library gets them all in one call, before
    // add_picture() asks for any. The pointers lead into the GUI's commands, which must not change
    // meanwhile.
    std::vector<const std::string*> pictures;
    for (const GuiCommand* c : order)
        if (c->kind == GuiCommand::Kind::Texture) pictures.push_back(&c->texture.name);
    textures_.prepare(pictures);
    for (const GuiCommand* c : order) {
        if (c->tint.a <= 0) continue;
        if (c->kind == GuiCommand::Kind::Texture)
            add_picture(*c, width, height);
        else
            add_label(*c, width, height);
    }
    // With the cache on, an empty GUI still goes on: what the last frame showed has to be cleared
    // from the picture.
    if (batches_.empty() && !cached_) return;
    upload_atlas();
    // Stands if refresh_cache() declines or the cache is off.
    prepared_ = Prepared::Quads;
    if (!cached_) return;
    gui_state();
    program_.use();
    glUniform2f(screen_uniform_, static_cast<float>(width), static_cast<float>(height));
    if (refresh_cache(width, height)) prepared_ = Prepared::Cached;
    unbind();
}

void GuiRenderer::draw_prepared() {
    if (prepared_ == Prepared::Nothing) return;
    const int width = width_, height = height_;
    // Set again although prepare() may have done so: it unbinds at its end, and the caller can
    // draw other things in between.
    gui_state();
    program_.use();
    glUniform2f(screen_uniform_, static_cast<float>(width), static_cast<float>(height));
    if (prepared_ == Prepared::Cached) {
        // White leaves the picture's colours as they are. Only covered tiles are drawn, so empty
        // parts of the screen cost no blending.
        add_runs(tiles_.covered_runs(), width, height, {255, 255, 255, 255}, cache_texture_, Sampling::Exact);
        draw_quads(overlay_vertices_, overlay_batches_, width, height);
    } else {
        draw_quads(vertices_, batches_, width, height);
    }
    // Each prepare() is drawn at most once; a second call without a new one does nothing.
    prepared_ = Prepared::Nothing;
    unbind();
}

}  // namespace sl
