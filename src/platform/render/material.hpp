#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

enum class MaterialKind : std::uint8_t {
    Lit,          // sun, shadows, ambient, a little specular; opaque
    Unlit,        // colour only (fog still applies); opaque
    Transparent,  // lit, alpha-blended, drawn back to front after the opaque meshes
    Additive,     // unlit glow added onto the picture (rgb weighted by alpha)
};

// A procedural brightness pattern, so big surfaces (ground, asphalt) don't look flat.
enum class Pattern : std::uint8_t {
    None,
    Noise,    // two octaves of value noise
    Stripes,  // bands across the pattern's first axis
    Checker,
};

// How a mesh is shaded. Held by value in each renderer, so changing one
// renderer's colours never touches another's.
struct Material {
    MaterialKind kind = MaterialKind::Lit;

    // Main texture: a TextureLibrary name ("ui/button" or a registered name); empty for none.
    std::string main_texture;
    Vec2 main_texture_offset{0, 0};
    Vec2 main_texture_scale{1, 1};

    Pattern pattern = Pattern::None;
    float pattern_scale = 1.0f;     // cells per world unit (per uv unit with pattern_on_uv)
    float pattern_strength = 0.2f;  // 0..1: how much darker the dark parts are
    bool pattern_on_uv = false;     // false: world x/z (ground); true: mesh uv (a road's length/width)

    float specular = 0.2f;   // strength of the sun's highlight (Lit, Transparent)
    float shininess = 24.0f;
    bool double_sided = false;
    // An opaque surface the rest stands on (terrain, sea): drawn after the
    // other opaque meshes, so the depth test leaves out what they cover.
    bool ground = false;

    Material() = default;
    explicit Material(MaterialKind k) : kind(k) {}
    Material(MaterialKind k, Color main) : kind(k) { set_color(k == MaterialKind::Additive ? "_TintColor" : "_Color", main); }

    // Named colours: "_Color" (main colour), "_TintColor" (additive, particles).
    void set_color(std::string_view name, Color c);
    Color color(std::string_view name) const;  // white when unset
    bool has_color(std::string_view name) const;
    // The colour that tints the mesh: "_TintColor" for Additive, "_Color" for
    // the others; each falls back to the other name, then to white.
    Color main_color() const;

    bool operator==(const Material& o) const;

    const std::vector<std::pair<std::string, Color>>& colors() const { return colors_; }

private:
    std::vector<std::pair<std::string, Color>> colors_;
};

}  // namespace sl
