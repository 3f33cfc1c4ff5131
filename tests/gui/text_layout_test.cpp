/*
 * Lays out strings through a shared font atlas and checks the resulting quads, measured extents
 * and rasterised pixels. Most tests go through lay(), which builds a TextLayout over that atlas
 * and returns one quad per visible glyph; bounds() then reduces the quads to a box to compare with
 * the rectangle. Extents come from measure(), where a width of 0 sets no wrapping limit. The
 * expected numbers follow from a line height of 1.2 times the text size, so size 20 gives lines of
 * 24.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/font_atlas.hpp"
#include "platform/render/text_layout.hpp"

namespace sl {
namespace {

// One atlas for the whole suite: fonts are found once.
FontAtlas& atlas() {
    // Built on the first call and kept until the process ends, so glyphs rasterised by one test
    // are still in the atlas for the next.
    static FontAtlas a;
    return a;
}

struct Box {
    // The box starts inside out so that the first quad replaces all four sides. An empty list
    // returns it still inverted, so callers check the number of quads first where that could
    // matter.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
Box bounds(const std::vector<GlyphQuad>& qs) {
    Box b;
    for (const auto& q : qs) {
        b.x0 = std::min(b.x0, q.x0);
        b.y0 = std::min(b.y0, q.y0);
        b.x1 = std::max(b.x1, q.x1);
        b.y1 = std::max(b.y1, q.y1);
    }
    return b;
}

TextStyle style(float size, Align align = Align::UpperLeft, bool wrap = false) {
    TextStyle s;
    s.size = size;
    s.align = align;
    s.wrap = wrap;
    return s;
}

// The default rectangle is far larger than the test strings, so alignment and wrapping play no
// part unless a test passes its own. The quads come back in text order, which lets tests index
// them by letter.
std::vector<GlyphQuad> lay(const std::string& text, const TextStyle& s, Rect r = {0, 0, 1000, 1000}, float scale = 1) {
    TextLayout layout(atlas());
    std::vector<GlyphQuad> out;
    layout.layout(text, s, r, scale, out);
    return out;
}

TEST(TextGlyphs, ChineseAndRussianComeFromRealGlyphsWithInk) {
    FontFaces& faces = atlas().faces();
    for (const std::string text : {"选择赛事", "Гонка"}) {
        std::u32string cps;
        decode_utf8(text, cps);
        ASSERT_FALSE(cps.empty());
        // Follows the path a drawn character takes: code point to face and glyph index, then to a
        // place on an atlas page, then to the pixels there.
        for (char32_t cp : cps) {
            const FontFaces::Glyph g = faces.lookup("sans", cp);
            ASSERT_GE(g.face, 0);
            // Index 0 is a font's "missing glyph" box. That box has ink too, so the pixel count
            // below could not tell it from a real character.
            EXPECT_NE(g.index, 0u) << text << ": U+" << std::hex << static_cast<unsigned>(cp) << " has no glyph";
            const AtlasGlyph& ag = atlas().glyph(g.face, g.index, 24);
            ASSERT_GE(ag.page, 0);
            const FontAtlas::Page& page = atlas().page(ag.page);
            // Counts the pixels more than half covered inside the glyph's own rectangle on the
            // page; a blank or unwritten slot would give 0.
            int ink = 0;
            for (int y = ag.y; y < ag.y + ag.height; ++y)
                for (int x = ag.x; x < ag.x + ag.width; ++x) ink += page.pixels[y * FontAtlas::page_size + x] > 128;
            EXPECT_GT(ink, 10) << text;
        }
        EXPECT_EQ(lay(text, style(24)).size(), cps.size()) << text;
    }
    // Chinese is not in DejaVu: it comes from a fallback face.
    EXPECT_NE(faces.lookup("sans", U'选').face, faces.main_face("sans"));
    // Cyrillic is in the main face, so the fallback must not be taken for it.
    EXPECT_EQ(faces.lookup("sans", U'Г').face, faces.main_face("sans"));
}

TEST(TextLayout, WrapsAtSpacesInsideTheRectangleWidth) {
    TextLayout layout(atlas());
    const TextStyle s = style(20, Align::UpperLeft, true);
    const float world = layout.measure("world", s, 0).width;  // wider than "Hello"
    // Room for "Hello" and part of "world" means the line has to break at the space, not where the
    // room runs out.
    const float width = layout.measure("Hello wor", s, 0).width;
    const TextExtent e = layout.measure("Hello world", s, width);
    EXPECT_FLOAT_EQ(e.width, world);
    EXPECT_NEAR(e.height, 2 * 1.2f * 20, 0.01f);

    const auto qs = lay("Hello world", s, Rect{50, 0, width, 100});
    // The space yields no quad: 11 characters give 10 quads, and index 5 is the "w".
    ASSERT_EQ(qs.size(), 10u);
    EXPECT_GT(qs[5].y0, qs[0].y1 - 4);       // "w" is on the second line
    EXPECT_LT(qs[5].x0, 50 + 3);              // at its left edge
    EXPECT_LE(bounds(qs).x1, 50 + width + 1);  // nothing sticks out

    // Without wrap the same text stays on one line.
    EXPECT_NEAR(layout.measure("Hello world", style(20), width).height, 1.2f * 20, 0.01f);
}

TEST(TextLayout, BreaksBetweenChineseCharactersAndInsideOverlongWords) {
    TextLayout layout(atlas());
    const TextStyle s = style(20, Align::UpperLeft, true);
    const float two = layout.measure("选择", s, 0).width;
    // Room for two and a half characters: two fit, the third does not, so four characters make two
    // lines of 24 although there is no space to break at.
    const TextExtent cjk = layout.measure("选择赛事", s, two * 1.25f);
    EXPECT_NEAR(cjk.height, 2 * 24, 0.01f);
    EXPECT_FLOAT_EQ(cjk.width, two);

    const float five = layout.measure("Super", s, 0).width;
    // A single word wider than the line is split between letters. Twenty letters in the width of
    // "Super" need at least four lines.
    const TextExtent word = layout.measure("Supercalifragilistic", s, five);
    EXPECT_GE(word.height, 4 * 24 - 0.01f);
    EXPECT_LE(word.width, five + 0.01f);

    // Closing punctuation stays with the character before it: "赛" moves
    // down with "。" rather than the line starting with "。".
    const float three = layout.measure("选择赛", s, 0).width;
    // The width holds three characters, so a plain break would fall just before the full stop.
    // Quads 0 and 1 stay on the first line and quad 2 starts the second.
    const auto qs = lay("选择赛。事", s, Rect{0, 0, three + 1, 100});
    ASSERT_EQ(qs.size(), 5u);
    EXPECT_NEAR(qs[1].y0, qs[0].y0, 4);
    EXPECT_GT(qs[2].y0, qs[0].y0 + 12);
    EXPECT_LT(qs[2].x0, 3);
}

TEST(TextLayout, NewlinesBreakAndLinesAreOnePointTwoTimesTheSize) {
    TextLayout layout(atlas());
    EXPECT_NEAR(layout.measure("a\nb\nc", style(30), 0).height, 3 * 36, 0.01f);
    const auto qs = lay("a\nb", style(30));
    ASSERT_EQ(qs.size(), 2u);
    // Both letters rest on the baseline, so the distance between their bottom edges is the line
    // height, 1.2 x 30 = 36, give or take pixel rounding.
    EXPECT_NEAR(qs[1].y1 - qs[0].y1, 36, 1.5f);  // baselines
}

TEST(TextLayout, KerningPullsPairsTogether) {
    TextLayout layout(atlas());
    const TextStyle s = style(40);
    // The margin of one pixel keeps rounding in the three measurements from passing as kerning.
    EXPECT_LT(layout.measure("AV", s, 0).width, layout.measure("A", s, 0).width + layout.measure("V", s, 0).width - 1);
}

TEST(TextLayout, NineAlignmentsPlaceTheTextInTheRectangle) {
    const Rect r{100, 50, 400, 200};
    const float line_h = 1.2f * 20;
    // The cast relies on the enumerators running row by row from the upper left: 5 is row 1,
    // column 2, the middle of the right edge.
    for (int a = 0; a < 9; ++a) {
        const auto qs = lay("Race", style(20, static_cast<Align>(a)), r);
        ASSERT_EQ(qs.size(), 4u);
        const Box b = bounds(qs);
        const int column = a % 3, row = a / 3;
        SCOPED_TRACE("alignment " + std::to_string(a));
        if (column == 0) {
            EXPECT_NEAR(b.x0, r.x, 3);
        }
        if (column == 1) {
            EXPECT_NEAR((b.x0 + b.x1) / 2, r.x + r.width / 2, 3);
        }
        if (column == 2) {
            EXPECT_NEAR(b.x1, r.x + r.width, 3);
        }
        if (row == 0) {
            // The ink has to lie within the first line's height of 24, since the glyphs do not
            // fill the whole line.
            EXPECT_TRUE(b.y0 >= r.y && b.y1 <= r.y + line_h);
        }
        if (row == 1) {
            EXPECT_NEAR((b.y0 + b.y1) / 2, r.y + r.height / 2, 4);
        }
        if (row == 2) {
            EXPECT_TRUE(b.y1 <= r.y + r.height && b.y0 >= r.y + r.height - line_h);
        }
    }
}

TEST(TextLayout, TheStylesOffsetMovesTheText) {
    const Rect r{100, 50, 400, 200};
    TextStyle moved = style(20, Align::LowerLeft);
    moved.offset_x = 12;
    moved.offset_y = -30;
    // Both texts share alignment and rectangle, so any difference between the boxes is the offset
    // alone. A negative y moves the text up.
    const Box a = bounds(lay("Race", style(20, Align::LowerLeft), r));
    const Box b = bounds(lay("Race", moved, r));
    EXPECT_FLOAT_EQ(b.x0 - a.x0, 12);
    EXPECT_FLOAT_EQ(b.y1 - a.y1, -30);
}

TEST(TextLayout, GlyphsAreRasterisedAtTheSizeTheyShow) {
    // A reference size of 0.02 drawn through a matrix scaled by 1000 (the
    // scripts size text that way) shows at 20 pixels.
    const auto big = lay("H", style(0.02f), Rect{0, 0, 10, 10}, 1000);
    const auto normal = lay("H", style(20));
    ASSERT_EQ(big.size(), 1u);
    ASSERT_EQ(normal.size(), 1u);
    const float page = FontAtlas::page_size;
    // Texture coordinates times the page size give the glyph's height in atlas pixels. Equal
    // heights mean that 0.02 x 1000 was rasterised like size 20, not as a tiny glyph stretched
    // afterwards.
    EXPECT_NEAR((big[0].v1 - big[0].v0) * page, (normal[0].v1 - normal[0].v0) * page, 0.5f);
    // The quad itself stays in the caller's units, so it needs the scale of 1000 to compare with
    // screen pixels.
    EXPECT_NEAR((big[0].y1 - big[0].y0) * 1000, normal[0].y1 - normal[0].y0, 1);

    // At scale 2 the glyph takes twice the atlas pixels, while its quad keeps the size it has at
    // scale 1.
    const auto doubled = lay("H", style(20), Rect{0, 0, 100, 100}, 2);
    EXPECT_NEAR((doubled[0].v1 - doubled[0].v0) * page, 2 * (normal[0].v1 - normal[0].v0) * page, 2);
    EXPECT_NEAR(doubled[0].y1 - doubled[0].y0, normal[0].y1 - normal[0].y0, 1);

    EXPECT_TRUE(lay("H", style(0)).empty());
    // Size 20 at scale 0.001 would show at 0.02 pixels; text that small gives no quads, as size 0
    // does.
    EXPECT_TRUE(lay("H", style(20), Rect{}, 0.001f).empty());
}

TEST(TextLayout, Utf8DecodingReplacesMalformedBytes) {
    // Each rejected byte becomes its own U+FFFD, so a sequence cut short after two bytes gives two
    // and an encoded surrogate gives three. The "\xFF" literal is split from "a" because a hex
    // escape would otherwise take the letter as another digit.
    const std::vector<std::pair<std::string, std::u32string>> cases = {
        {"Gonka", U"Gonka"},
        {"\xD0\x93", U"\u0413"},
        {"\xE9\x80\x89", U"\u9009"},
        {"\xF0\x9F\x8F\x81", U"\U0001F3C1"},
        {"\xFF" "a", U"\uFFFDa"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},      // overlong
        {"\xE9\x80", U"\uFFFD\uFFFD"},      // cut short
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
    };
    for (const auto& [in, expected] : cases) {
        std::u32string out;
        decode_utf8(in, out);
        EXPECT_EQ(out, expected) << in;
    }
}

}  // namespace
}  // namespace sl
