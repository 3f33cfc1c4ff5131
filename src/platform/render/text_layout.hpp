#pragma once
#include <string>
#include <vector>

#include "platform/gui/gui_types.hpp"
#include "platform/render/font_atlas.hpp"

namespace sl {

// One glyph of a laid-out label: a rectangle in GUI space (before the GUI
// matrix) and its part of an atlas page (texture coordinates 0..1).
struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
    int page;
};

// Lays labels out: UTF-8 decoded per code point, kerning within a face,
// '\n' line breaks, word wrap inside the rectangle's width (between any two
// CJK characters too), the style's nine alignments, lines 1.2 × the size.
class TextLayout : public TextMeasurer {
public:
    static constexpr float line_spacing = 1.2f;

    explicit TextLayout(FontAtlas& atlas) : atlas_(atlas) {}

    // Appends the label's glyphs to `out`. `pixel_scale` is the screen pixels
    // per GUI unit the label is drawn at (from the GUI matrix), so glyphs are
    // rasterised at the size they show.
    void layout(const std::string& text, const TextStyle& style, const Rect& rect, float pixel_scale,
                std::vector<GlyphQuad>& out);
    TextExtent measure(const std::string& text, const TextStyle& style, float wrap_width) override;

private:
    struct Item {
        const AtlasGlyph* glyph;
        float x;  // pen position in the line, pixels
        bool space;
    };
    struct Line {
        int first, count;
        float width;  // pixels, trailing spaces left out
    };
    // Fills items_ and lines_ for text set at `pixel_size`; false when no font can show it.
    bool break_lines(const std::string& text, const std::string& font, int pixel_size, float wrap_width_px);
    void end_line(int first, int end);

    FontAtlas& atlas_;
    std::vector<Item> items_;
    std::vector<Line> lines_;
    std::u32string code_points_;
};

// UTF-8 to code points; a malformed sequence becomes U+FFFD.
void decode_utf8(const std::string& text, std::u32string& out);

}  // namespace sl
