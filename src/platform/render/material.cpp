/*
 * Keeps a material's named colours in a short list searched in order, and compares materials by
 * value. set_color() overwrites an existing entry, so each name occurs once, and operator== relies
 * on that.
 */
#include "platform/render/material.hpp"

#include <algorithm>

namespace sl {

void Material::set_color(std::string_view name, Color c) {
    for (auto& [n, v] : colors_)
        if (n == name) {
            v = c;
            return;
        }
    colors_.emplace_back(std::string(name), c);
}

Color Material::color(std::string_view name) const {
    for (const auto& [n, v] : colors_)
        if (n == name) return v;
    // An unset name reads the same as one set to Color{}; operator== asks has_color() first to
    // tell them apart.
    return Color{};
}

bool Material::has_color(std::string_view name) const {
    return std::any_of(colors_.begin(), colors_.end(), [&](const auto& e) { return e.first == name; });
}

Color Material::main_color() const {
    const std::string_view first = kind == MaterialKind::Additive ? "_TintColor" : "_Color";
    const std::string_view second = kind == MaterialKind::Additive ? "_Color" : "_TintColor";
    // Two passes, because the preference goes by name and not by the order of setting: an Additive
    // material with only "_Color" set finds nothing here and takes it in the second pass.
    for (const auto& [n, v] : colors_)
        if (n == first) return v;
    for (const auto& [n, v] : colors_)
        if (n == second) return v;
    return Color{};
}

bool Material::operator==(const Material& o) const {
    if (kind != o.kind || main_texture != o.main_texture || main_texture_offset != o.main_texture_offset ||
        main_texture_scale != o.main_texture_scale || pattern != o.pattern || pattern_scale != o.pattern_scale ||
        pattern_strength != o.pattern_strength || pattern_on_uv != o.pattern_on_uv || specular != o.specular ||
        shininess != o.shininess || double_sided != o.double_sided || ground != o.ground || colors_.size() != o.colors_.size())
        return false;
    // The same colours, in any order of setting.
    for (const auto& [n, v] : colors_)
        if (!o.has_color(n) || !(o.color(n) == v)) return false;
    // With equal counts and unique names, finding each colour here in `o` leaves no room for an
    // extra one there.
    return true;
}

}  // namespace sl
