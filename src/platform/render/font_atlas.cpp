/*
 * Rasterises glyphs with FreeType on first request and packs their coverage into fixed-size pages.
 * On a cache miss glyph() calls rasterise(), which gets a spot from place(), copies the bitmap
 * there and widens the page's dirty rows. Space is not reclaimed glyph by glyph: trim() drops all
 * pages and glyphs together, which ends the life of references handed out by glyph() and page().
 */
#include "platform/render/font_atlas.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace sl {

namespace {
constexpr int padding = 1;  // empty pixels between glyphs, so filtering never bleeds
}

const AtlasGlyph& FontAtlas::glyph(int face, unsigned index, int pixel_size) {
    pixel_size = std::clamp(pixel_size, 1, max_pixel_size);
    const std::uint64_t key = (static_cast<std::uint64_t>(face) << 40) | (static_cast<std::uint64_t>(pixel_size) << 32) | index;
    auto it = glyphs_.find(key);
    // Empty and failed results are cached too, so a glyph that cannot load is not tried again at
    // each draw.
    if (it == glyphs_.end()) it = glyphs_.emplace(key, rasterise(face, index, pixel_size)).first;
    return it->second;
}

AtlasGlyph FontAtlas::rasterise(int face_id, unsigned index, int pixel_size) {
    AtlasGlyph g;
    if (face_id < 0) return g;
    FT_Face face = faces_.face(face_id);
    if (face_size_.size() <= static_cast<std::size_t>(face_id)) face_size_.resize(face_id + 1, 0);
    // A FreeType face holds one active size, so it is switched only when the last one set here
    // differs.
    if (face_size_[face_id] != pixel_size) {
        if (FT_Set_Pixel_Sizes(face, 0, pixel_size) != 0) return g;
        face_size_[face_id] = pixel_size;
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return g;
    const FT_GlyphSlot slot = face->glyph;
    // The linear advance is 16.16 fixed point: 786432 becomes 12 pixels. It is read before the
    // empty-bitmap return so that a space still moves the pen.
    g.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.width == 0 || bm.rows == 0) return g;

    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    if (!place(w, h, g.page, g.x, g.y)) return g;
    g.width = w;
    g.height = h;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;

    Page& p = pages_[static_cast<std::size_t>(g.page)];
    for (int row = 0; row < h; ++row) {
        const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
        std::uint8_t* dst = &p.pixels[static_cast<std::size_t>(g.y + row) * page_size + g.x];
        if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
            // Monochrome rows pack eight pixels to a byte, leftmost in the high bit: column 10 is
            // byte 1, mask 0x20.
            for (int col = 0; col < w; ++col) dst[col] = (src[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
        } else {
            std::copy(src, src + w, dst);
        }
    }
    p.dirty_top = std::min(p.dirty_top, g.y);
    p.dirty_bottom = std::max(p.dirty_bottom, g.y + h);
    return g;
}

bool FontAtlas::place(int width, int height, int& page, int& x, int& y) {
    const int w = width + padding, h = height + padding;
    if (w > page_size || h > page_size) return false;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        Page& p = pages_[i];
        // The first shelf that fits without wasting much of its height.
        for (auto& s : p.shelves) {
            // The glyph must use at least 70 % of the shelf's height: on a shelf of 20, a padded
            // height of 14 fits but 13 looks further.
            if (h <= s.height && h * 10 >= s.height * 7 && s.next_x + w <= page_size) {
                page = static_cast<int>(i);
                x = s.next_x;
                y = s.y;
                s.next_x += w;
                return true;
            }
        }
        if (p.next_y + h <= page_size) {
            p.shelves.push_back({p.next_y, h, w});
            page = static_cast<int>(i);
            x = 0;
            y = p.next_y;
            p.next_y += h;
            return true;
        }
    }
    pages_.emplace_back();
    // The size check above guarantees that an empty page has room, so this recurses only once.
    return place(width, height, page, x, y);
}

float FontAtlas::kerning(int face_id, unsigned left, unsigned right, int pixel_size) const {
    if (face_id < 0 || left == 0 || right == 0) return 0;
    FT_Face face = faces_.face(face_id);
    if (!FT_HAS_KERNING(face)) return 0;
    FT_Vector k{0, 0};
    if (FT_Get_Kerning(face, left, right, FT_KERNING_UNSCALED, &k) != 0) return 0;
    // Kerning comes in font units: -100 at 20 pixels with 2000 units per em gives -1 pixel, and
    // fractions are kept.
    return static_cast<float>(k.x) * static_cast<float>(std::clamp(pixel_size, 1, max_pixel_size)) /
           static_cast<float>(face->units_per_EM);
}

FontAtlas::LineMetrics FontAtlas::metrics(int face_id, int pixel_size) const {
    if (face_id < 0) return {0.8f * pixel_size, 0.2f * pixel_size};
    FT_Face face = faces_.face(face_id);
    const float em = static_cast<float>(std::clamp(pixel_size, 1, max_pixel_size)) / static_cast<float>(face->units_per_EM);
    // FreeType's descender is normally negative below the baseline, so it is negated into a
    // distance.
    return {face->ascender * em, -face->descender * em};
}

void FontAtlas::mark_clean(int i) {
    Page& p = pages_[static_cast<std::size_t>(i)];
    // An inverted range means nothing is dirty, and lets the min and max in rasterise() start
    // afresh.
    p.dirty_top = page_size;
    p.dirty_bottom = 0;
}

void FontAtlas::trim(int max_pages) {
    if (page_count() <= max_pages) return;
    glyphs_.clear();
    pages_.clear();
    ++generation_;
}

}  // namespace sl
