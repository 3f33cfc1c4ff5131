/*
 * Resolves a font name and code point to a FreeType face and glyph index, falling back through the
 * fonts fontconfig ranks for that name. family() builds the candidate list once per name, open()
 * loads a candidate's file when it is first needed, and lookup() searches the candidates and
 * caches the answer. Face ids are positions in faces_, which is only appended to here, so an id
 * keeps its meaning and families can share a face.
 */
#include "platform/render/font_faces.hpp"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

#include "platform/core/log.hpp"

namespace sl {

namespace {

std::string fontconfig_pattern(const std::string& font) {
    if (font == "sans") return "DejaVu Sans:weight=regular:slant=roman";
    if (font == "sans-bold") return "DejaVu Sans:weight=bold:slant=roman";
    if (font == "mono") return "DejaVu Sans Mono:weight=regular:slant=roman";
    return font;
}

std::string code_point_name(char32_t cp) {
    // Pads to at least four digits: 0x41 gives U+0041, while 0x1F600 gives U+1F600.
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

}  // namespace

FontFaces::FontFaces() {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        Log::error("fonts: FreeType cannot start; text will not show");
    }
    if (!FcInit()) Log::error("fonts: fontconfig cannot start; text will not show");
}

FontFaces::~FontFaces() {
    for (auto& [name, fam] : families_)
        if (fam->font_set) FcFontSetDestroy(static_cast<FcFontSet*>(fam->font_set));
    // Faces go before the library, because FT_Done_FreeType destroys whatever faces it still owns.
    for (FT_Face f : faces_) FT_Done_Face(f);
    if (library_) FT_Done_FreeType(library_);
}

FontFaces::Family& FontFaces::family(const std::string& font) {
    auto it = families_.find(font);
    if (it != families_.end()) return *it->second;
    auto fam = std::make_unique<Family>();

    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(fontconfig_pattern(font).c_str()));
    if (pattern) {
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        // FcTrue trims fonts that add no characters beyond those ranked before them, which keeps
        // the fallback list short.
        FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
        FcPatternDestroy(pattern);
        // The set has to live as long as the family, since the charset pointers collected below
        // point into its patterns.
        fam->font_set = set;
        for (int i = 0; set && i < set->nfont; ++i) {
            FcPattern* f = set->fonts[i];
            FcChar8* file = nullptr;
            int index = 0;
            FcBool scalable = FcTrue, color = FcFalse;
            FcCharSet* charset = nullptr;
            if (FcPatternGetString(f, FC_FILE, 0, &file) != FcResultMatch) continue;
            FcPatternGetInteger(f, FC_INDEX, 0, &index);
            FcPatternGetBool(f, FC_SCALABLE, 0, &scalable);
            FcPatternGetBool(f, FC_COLOR, 0, &color);
            if (!scalable || color) continue;  // bitmap-only and colour fonts do not fit the atlas
            if (FcPatternGetCharSet(f, FC_CHARSET, 0, &charset) != FcResultMatch) continue;
            fam->candidates.push_back({reinterpret_cast<const char*>(file), index, -1, charset});
        }
    }
    // The first font that opens is the main face.
    while (!fam->candidates.empty() && open(fam->candidates.front()) < 0) fam->candidates.erase(fam->candidates.begin());
    if (fam->candidates.empty()) Log::error("fonts: no usable font for \"" + font + "\"; its text will not show");
    // A family without candidates is stored too, so its error is logged once per name. The map
    // holds pointers, so the returned reference survives later insertions.
    return *families_.emplace(font, std::move(fam)).first->second;
}

int FontFaces::open(Candidate& c) {
    // -1 means not tried yet, -2 means opening failed, and anything from 0 up is a face id. A
    // failed candidate is therefore not opened or logged again.
    if (c.face != -1) return c.face;
    const std::string key = c.file + "#" + std::to_string(c.index);
    // Another family may have opened the same file already. The index is part of the key because
    // one font file can hold several faces.
    if (auto it = face_by_file_.find(key); it != face_by_file_.end()) return c.face = it->second;
    FT_Face face = nullptr;
    if (!library_ || FT_New_Face(library_, c.file.c_str(), c.index, &face) != 0) {
        Log::error("fonts: cannot open " + key);
        return c.face = -2;
    }
    faces_.push_back(face);
    c.face = static_cast<int>(faces_.size()) - 1;
    face_by_file_.emplace(key, c.face);
    return c.face;
}

int FontFaces::main_face(const std::string& font) {
    Family& fam = family(font);
    return fam.candidates.empty() ? -1 : fam.candidates.front().face;
}

FontFaces::Glyph FontFaces::lookup(const std::string& font, char32_t code_point) {
    Family& fam = family(font);
    if (auto it = fam.cache.find(code_point); it != fam.cache.end()) return it->second;
    Glyph g;
    if (!fam.candidates.empty()) {
        // A code point that no candidate has keeps the main face and the default glyph index.
        g.face = fam.candidates.front().face;
        bool found = false;
        for (Candidate& c : fam.candidates) {
            // Checking the charset first avoids loading font files that cannot help.
            if (!FcCharSetHasChar(static_cast<FcCharSet*>(c.charset), code_point)) continue;
            const int id = open(c);
            if (id < 0) continue;
            // FreeType returns index 0 for a missing glyph, so the search goes on even if the
            // charset listed the character.
            if (const unsigned index = FT_Get_Char_Index(faces_[id], code_point)) {
                g = {id, index};
                found = true;
                break;
            }
        }
        if (!found) Log::error("fonts: no font has " + code_point_name(code_point) + " (font \"" + font + "\")");
    }
    // Misses are cached as well, so each is logged once per font name.
    fam.cache.emplace(code_point, g);
    return g;
}

}  // namespace sl
