#include "platform/render/gui_renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/log.hpp"

namespace sl {

namespace {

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

std::uint8_t unit_byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The column of the matrix that stretches most: screen pixels per GUI unit.
float pixel_scale(const Mat2D& m) { return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d)); }

}  // namespace

GuiRenderer::GuiRenderer(TextureLibrary& textures) : GuiRenderer(textures, std::make_unique<FontAtlas>(), nullptr) {}

GuiRenderer::GuiRenderer(TextureLibrary& textures, FontAtlas& fonts) : GuiRenderer(textures, nullptr, &fonts) {}

GuiRenderer::GuiRenderer(TextureLibrary& textures, std::unique_ptr<FontAtlas> own, FontAtlas* shared)
    : textures_(textures),
      own_fonts_(std::move(own)),
      fonts_(shared ? *shared : *own_fonts_),
      layout_(fonts_),
      atlas_generation_(fonts_.generation()) {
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
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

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
}

GuiRenderer::~GuiRenderer() {
    if (!page_textures_.empty()) glDeleteTextures(static_cast<GLsizei>(page_textures_.size()), page_textures_.data());
    glDeleteSamplers(1, &picture_sampler_);
    glDeleteSamplers(1, &glyph_sampler_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
}

void GuiRenderer::use_texture(unsigned texture, bool glyphs) {
    if (!batches_.empty() && batches_.back().texture == texture && batches_.back().glyphs == glyphs) return;
    batches_.push_back({texture, glyphs, static_cast<int>(vertices_.size() / 4), 0});
}

void GuiRenderer::add_quad(const Mat2D& m, const Rect& r, const Rect& uv, Rgba8 color, unsigned texture, bool glyphs,
                           int width, int height) {
    float px[4], py[4];
    m.apply(r.x, r.y, px[0], py[0]);
    m.apply(r.x + r.width, r.y, px[1], py[1]);
    m.apply(r.x + r.width, r.y + r.height, px[2], py[2]);
    m.apply(r.x, r.y + r.height, px[3], py[3]);
    const auto [x0, x1] = std::minmax({px[0], px[1], px[2], px[3]});
    const auto [y0, y1] = std::minmax({py[0], py[1], py[2], py[3]});
    if (x1 <= 0 || y1 <= 0 || x0 >= static_cast<float>(width) || y0 >= static_cast<float>(height)) return;  // off screen

    use_texture(texture, glyphs);
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    vertices_.push_back({px[0], py[0], u0, v0, color.r, color.g, color.b, color.a});
    vertices_.push_back({px[1], py[1], u1, v0, color.r, color.g, color.b, color.a});
    vertices_.push_back({px[2], py[2], u1, v1, color.r, color.g, color.b, color.a});
    vertices_.push_back({px[3], py[3], u0, v1, color.r, color.g, color.b, color.a});
    ++batches_.back().quads;
}

namespace {

// Premultiplied bytes, clamped to 0..1.
GuiRenderer::Rgba8 premultiplied(const Color& c) {
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return {unit_byte(c.r * a), unit_byte(c.g * a), unit_byte(c.b * a), unit_byte(a)};
}

}  // namespace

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
    if (color.a == 0) return;
    glyphs_.clear();
    layout_.layout(c.text, c.style, c.rect, pixel_scale(c.matrix), glyphs_);
    for (const GlyphQuad& q : glyphs_)
        add_quad(c.matrix, Rect{q.x0, q.y0, q.x1 - q.x0, q.y1 - q.y0}, Rect{q.u0, q.v0, q.u1 - q.u0, q.v1 - q.v0}, color,
                 static_cast<unsigned>(q.page), true, width, height);
}

void GuiRenderer::upload_atlas() {
    if (fonts_.generation() != atlas_generation_) {
        // The atlas started over: every page is new.
        if (!page_textures_.empty()) glDeleteTextures(static_cast<GLsizei>(page_textures_.size()), page_textures_.data());
        page_textures_.clear();
        atlas_generation_ = fonts_.generation();
    }
    constexpr int size = FontAtlas::page_size;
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
            glBindTexture(GL_TEXTURE_2D, page_textures_[i]);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, page.dirty_top, size, page.dirty_bottom - page.dirty_top, GL_RED,
                            GL_UNSIGNED_BYTE, page.pixels.data() + static_cast<std::size_t>(page.dirty_top) * size);
        }
        fonts_.mark_clean(i);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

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

void GuiRenderer::draw(const Gui& gui, int width, int height) {
    draw_calls_ = 0;
    if (!program_.id() || width <= 0 || height <= 0) return;
    textures_.set_screen_height(height);
    fonts_.trim(8);

    vertices_.clear();
    batches_.clear();
    const std::vector<const GuiCommand*> order = gui.draw_order();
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
    if (batches_.empty()) return;
    upload_atlas();

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    program_.use();
    glUniform2f(screen_uniform_, static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(vao_);
    ensure_indices(static_cast<int>(vertices_.size() / 4));
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    unsigned bound = 0;
    int bound_kind = -1;
    for (const Batch& b : batches_) {
        unsigned tex = b.texture;
        if (b.glyphs) tex = b.texture < page_textures_.size() ? page_textures_[b.texture] : 0;
        if (!tex) continue;
        if (bound_kind != static_cast<int>(b.glyphs)) {
            glBindSampler(0, b.glyphs ? glyph_sampler_ : picture_sampler_);
            bound_kind = static_cast<int>(b.glyphs);
        }
        if (tex != bound) {
            glBindTexture(GL_TEXTURE_2D, tex);
            bound = tex;
        }
        glDrawElements(GL_TRIANGLES, b.quads * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(b.first_quad) * 6 * sizeof(GLuint)));
        ++draw_calls_;
    }

    glBindSampler(0, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
}

}  // namespace sl
