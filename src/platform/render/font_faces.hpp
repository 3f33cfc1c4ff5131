#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace sl {

// The FreeType faces behind the style font names, found through fontconfig:
// "sans" (DejaVu Sans), "sans-bold", "mono"; any other name is read as a
// fontconfig pattern. Code points the main face lacks come from the next
// font in fontconfig's order that has them (CJK, symbols).
class FontFaces {
public:
    struct Glyph {
        int face = -1;       // index for face(); -1 when no font is available at all
        unsigned index = 0;  // glyph index in that face; 0 = the main face's missing-glyph box
    };

    FontFaces();
    ~FontFaces();
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    Glyph lookup(const std::string& font, char32_t code_point);
    // The face that sets the line metrics of a font; -1 when there is none.
    int main_face(const std::string& font);
    FT_Face face(int id) const { return faces_[static_cast<std::size_t>(id)]; }

private:
    struct Candidate {
        std::string file;
        int index = 0;
        int face = -1;  // opened on first use; -2 when it cannot be opened
        void* charset = nullptr;  // FcCharSet*, owned by the font set
    };
    struct Family {
        std::vector<Candidate> candidates;  // fontconfig's order, the main face first
        void* font_set = nullptr;           // FcFontSet*
        std::unordered_map<char32_t, Glyph> cache;
    };
    Family& family(const std::string& font);
    int open(Candidate& c);

    FT_Library library_ = nullptr;
    std::vector<FT_Face> faces_;
    std::unordered_map<std::string, int> face_by_file_;
    std::unordered_map<std::string, std::unique_ptr<Family>> families_;
};

}  // namespace sl
