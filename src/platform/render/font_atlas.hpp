#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/font_faces.hpp"

namespace sl {

// One rasterised glyph at one pixel size and its place in the atlas.
struct AtlasGlyph {
    int page = -1;          // -1: nothing to draw (a space)
    int x = 0, y = 0;       // top-left corner in the page
    int width = 0, height = 0;
    int left = 0, top = 0;  // bitmap offset from the pen; top is above the baseline
    float advance = 0;      // pen advance in pixels
};

// Glyph bitmaps (8-bit coverage) packed into square pages, rasterised with
// FreeType on first use. Needs no GL: the renderer uploads the pages'
// changed rows. Every pixel size is its own set of glyphs, so text drawn
// through a scaled GUI matrix is rasterised at the size it shows.
class FontAtlas {
public:
    static constexpr int page_size = 1024;
    static constexpr int max_pixel_size = 256;

    struct Page {
        std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(page_size * page_size, 0);
        int dirty_top = page_size, dirty_bottom = 0;  // rows changed since mark_clean()
        struct Shelf {
            int y, height, next_x;
        };
        std::vector<Shelf> shelves;
        int next_y = 0;
    };
    struct LineMetrics {
        float ascender = 0, descender = 0;  // pixels above and below the baseline
    };

    FontFaces& faces() { return faces_; }

    // `pixel_size` is clamped to 1..max_pixel_size.
    const AtlasGlyph& glyph(int face, unsigned index, int pixel_size);
    float kerning(int face, unsigned left, unsigned right, int pixel_size) const;
    LineMetrics metrics(int face, int pixel_size) const;

    int page_count() const { return static_cast<int>(pages_.size()); }
    const Page& page(int i) const { return pages_[static_cast<std::size_t>(i)]; }
    void mark_clean(int i);
    // Counts the times trim() dropped every glyph, so uploaded pages can be redone.
    int generation() const { return generation_; }
    // Between frames: drops every glyph once the atlas has more than max_pages pages.
    void trim(int max_pages);

private:
    AtlasGlyph rasterise(int face, unsigned index, int pixel_size);
    bool place(int width, int height, int& page, int& x, int& y);

    FontFaces faces_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    std::vector<Page> pages_;
    std::vector<int> face_size_;  // pixel size each face is set to now
    int generation_ = 0;
};

}  // namespace sl
