/*
 * Turns UTF-8 text into positioned glyph quads, or into its extent. Both layout and measure pick
 * an atlas pixel size, let break_lines fill items_ and lines_ in atlas pixels, and divide by the
 * scale k to get back to GUI units. Those vectors and code_points_ are reused and overwritten by
 * each call, so one TextLayout serves one call at a time. Items point at the atlas's own glyph
 * records, which must stay in place until the lines have been read.
 */
#include "platform/render/text_layout.hpp"

#include <algorithm>
#include <cmath>

namespace sl {

namespace {

// The no-break space 0xA0 is left out on purpose of the rule below: it acts like a letter, so two
// Latin words joined by it stay on one line.
bool is_space(char32_t c) { return c == U' ' || c == 0x3000; }

// Hangul, kana, ideographs and full-width forms: can_break lets a line end on either side of these
// without a space.
bool is_cjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that stays with the character before it, and the openers that stay with the one after.
bool closes(char32_t c) {
    static constexpr char32_t list[] = {U',', U'.', U'!', U'?', U';', U':', U')', 0x3001, 0x3002, 0xFF0C, 0xFF01,
                                        0xFF1F, 0xFF1B, 0xFF1A, 0xFF09, 0x300D, 0x300F, 0x3011, 0x300B, 0x3009};
    return std::find(std::begin(list), std::end(list), c) != std::end(list);
}
bool opens(char32_t c) {
    static constexpr char32_t list[] = {U'(', 0xFF08, 0x300C, 0x300E, 0x3010, 0x300A, 0x3008};
    return std::find(std::begin(list), std::end(list), c) != std::end(list);
}

// May a line end between a and b?
bool can_break(char32_t a, char32_t b) {
    // The refusals come first and win over the CJK rule. A break falls after a space, not before
    // it, so the space stays on the line that ends, where end_line leaves it out of the width.
    if (is_space(b) || closes(b) || opens(a)) return false;
    return is_space(a) || is_cjk(a) || is_cjk(b);
}

// Sizes the atlas keeps glyphs at: whole pixels while small, coarser steps above.
int atlas_pixel_size(float pixels) {
    // Written as a negation so that NaN gives 0 too, which layout takes as nothing to draw.
    if (!(pixels >= 0.5f)) return 0;
    const int r = static_cast<int>(std::lround(pixels));
    // Rounds to the nearest step, so nearby sizes share glyphs: 45 becomes (45 + 1) / 2 * 2 = 46,
    // and 70 becomes (70 + 2) / 4 * 4 = 72.
    const int step = r <= 32 ? 1 : r <= 64 ? 2 : r <= 128 ? 4 : 8;
    return std::clamp((r + step / 2) / step * step, 1, FontAtlas::max_pixel_size);
}

}  // namespace

// Malformed input does not stop the decoding: a bad byte becomes U+FFFD and reading resumes at the
// very next byte, so valid characters after it survive.
void decode_utf8(const std::string& text, std::u32string& out) {
    out.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    // Indexed by the number of continuation bytes. C0 80 decodes to 0, below 0x80, and is refused.
    static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};  // shorter forms are malformed
    for (std::size_t i = 0; i < n;) {
        const unsigned c = s[i];
        int extra = 0;
        char32_t cp = c;
        if (c < 0x80) {
            out.push_back(cp);
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        }
        // Still 0 for a stray continuation byte or a lead byte of F8 and above, which start no
        // character.
        bool ok = extra > 0;
        for (int k = 1; ok && k <= extra; ++k) {
            // The bound is tested first, so a sequence cut off by the end of the text is not read
            // past it.
            ok = i + k < n && (s[i + k] & 0xC0) == 0x80;
            // Each continuation byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
            if (ok) cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (!ok || cp < smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

// The width runs to the last character that is not a space, so trailing spaces do not push centred
// or right-aligned text aside. An empty or all-space line has width 0.
void TextLayout::end_line(int first, int end) {
    float width = 0;
    for (int i = end - 1; i >= first; --i)
        if (!items_[i].space) {
            width = items_[i].x + items_[i].glyph->advance;
            break;
        }
    lines_.push_back({first, end - first, width});
}

// False means no usable size or font. Otherwise there is at least one line, even for empty text,
// and a trailing newline adds an empty one. A wrap_px of 0 turns wrapping off.
bool TextLayout::break_lines(const std::string& text, const std::string& font, int pixel_size, float wrap_px) {
    items_.clear();
    lines_.clear();
    FontFaces& faces = atlas_.faces();
    if (pixel_size <= 0 || faces.main_face(font) < 0) return false;
    decode_utf8(text, code_points_);

    int first = 0, last_break = -1, prev_face = -1;
    unsigned prev_index = 0;
    char32_t prev = 0;
    float pen = 0;
    for (char32_t cp : code_points_) {
        if (cp == U'\n') {
            end_line(first, static_cast<int>(items_.size()));
            first = static_cast<int>(items_.size());
            last_break = prev_face = -1;
            prev = 0;
            pen = 0;
            continue;
        }
        if (cp == U'\t') cp = U' ';
        // Dropped without touching prev, so the \r of a \r\n pair leaves no trace.
        if (cp < 0x20 || cp == 0x7F) continue;

        const FontFaces::Glyph fg = faces.lookup(font, cp);
        const AtlasGlyph& g = atlas_.glyph(fg.face, fg.index, pixel_size);
        // Kerning applies only between neighbours from the same face; glyph indices of different
        // faces do not relate.
        float x = pen + (fg.face == prev_face ? atlas_.kerning(fg.face, prev_index, fg.index, pixel_size) : 0);
        const bool space = is_space(cp);
        bool opportunity = prev != 0 && can_break(prev, cp);
        const int count = static_cast<int>(items_.size());
        // Spaces may hang over the edge. Requiring count > first puts at least one character on
        // each line, however narrow the box.
        if (wrap_px > 0 && !space && count > first && x + g.advance > wrap_px) {
            // Break before this character when allowed, else at the last
            // place allowed in the line, else here anyway (a word too long).
            const int at = opportunity ? count : (last_break > first ? last_break : count);
            end_line(first, at);
            first = at;
            // The characters after the break move to the new line's start. With advances of 10 and
            // a wrap at 50, the e of "ab cde" would end at 60: the line ends after the space, the
            // shift is 30, and c, d, e land at 0, 10, 20.
            const float shift = at < count ? items_[at].x : x;
            for (int i = at; i < count; ++i) items_[i].x -= shift;
            x -= shift;
            opportunity = false;
            // last_break was the latest place allowed, so the characters carried over hold no
            // other.
            last_break = -1;
        }
        if (opportunity) last_break = count;
        items_.push_back({&g, x, space});
        pen = x + g.advance;
        prev = cp;
        prev_face = fg.face;
        prev_index = fg.index;
    }
    end_line(first, static_cast<int>(items_.size()));
    return true;
}

void TextLayout::layout(const std::string& text, const TextStyle& style, const Rect& rect, float pixel_scale,
                        std::vector<GlyphQuad>& out) {
    if (text.empty() || !(style.size > 0)) return;
    const int px = atlas_pixel_size(style.size * pixel_scale);
    if (px == 0) return;
    // With size 20 and pixel_scale 2.25 the wanted 45 pixels become 46, so k is 2.3 and a box 100
    // units wide is 230 atlas pixels.
    const float k = static_cast<float>(px) / style.size;  // atlas pixels per GUI unit
    const float box_w = rect.width * k, box_h = rect.height * k;
    if (!break_lines(text, style.font, px, style.wrap ? box_w : 0)) return;

    const int align = static_cast<int>(style.align);
    // The alignment values run in rows of three: 5 gives column 2 and row 1, right and middle.
    const int column = align % 3, row = align / 3;
    const float line_h = line_spacing * static_cast<float>(px);
    const float total_h = line_h * static_cast<float>(lines_.size());
    const FontAtlas::LineMetrics m = atlas_.metrics(atlas_.faces().main_face(style.font), px);
    const float top = row == 0 ? 0 : row == 1 ? (box_h - total_h) * 0.5f : box_h - total_h;
    const float page = static_cast<float>(FontAtlas::page_size);

    for (std::size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        const float left = std::round(column == 0 ? 0 : column == 1 ? (box_w - line.width) * 0.5f : box_w - line.width);
        // Centres ascender plus descender within the line: a line of 24 with 16 and 4 leaves 2
        // above, so the baseline is 18 down. Rounding keeps glyphs on whole atlas pixels.
        const float baseline =
            std::round(top + line_h * static_cast<float>(l) + (line_h - (m.ascender + m.descender)) * 0.5f + m.ascender);
        for (int i = line.first; i < line.first + line.count; ++i) {
            const AtlasGlyph& g = *items_[i].glyph;
            // A glyph without a page has no picture; its advance has already been counted in
            // break_lines.
            if (g.page < 0) continue;
            const float x0 = left + std::round(items_[i].x) + static_cast<float>(g.left);
            const float y0 = baseline - static_cast<float>(g.top);
            const float ox = rect.x + style.offset_x, oy = rect.y + style.offset_y;
            // Appended, so quads of earlier calls stay in `out`. Positions go back to GUI units,
            // texture coordinates to fractions of a page.
            out.push_back({ox + x0 / k, oy + y0 / k, ox + (x0 + g.width) / k, oy + (y0 + g.height) / k,
                           g.x / page, g.y / page, (g.x + g.width) / page, (g.y + g.height) / page, g.page});
        }
    }
}

// Unlike layout, empty text is not turned away: with a usable font it measures 0 wide and one line
// high.
TextExtent TextLayout::measure(const std::string& text, const TextStyle& style, float wrap_width) {
    if (!(style.size > 0)) return {};
    // Advances are unhinted, so any atlas size measures alike; keep it readable.
    const int px = atlas_pixel_size(std::clamp(style.size, 16.0f, static_cast<float>(FontAtlas::max_pixel_size)));
    const float k = static_cast<float>(px) / style.size;
    if (!break_lines(text, style.font, px, style.wrap && wrap_width > 0 ? wrap_width * k : 0)) return {};
    float width = 0;
    for (const Line& l : lines_) width = std::max(width, l.width);
    return {width / k, line_spacing * static_cast<float>(px) * static_cast<float>(lines_.size()) / k};
}

}  // namespace sl
