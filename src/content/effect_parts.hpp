#pragma once
#include <string_view>

#include "platform/gui/gui_types.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"

namespace sl {

class MeshRenderer;
class Object;

// Pieces the projectile and effect templates are built from.
struct EffectParts {
    // A child of `parent` at a local position.
    static Object& child(Object& parent, const char* name, Vec3 at = Vec3(0), Vec3 euler = Vec3(0));
    // An additive glow tinted by "_TintColor", textured by `texture` (none: flat).
    static Material glow_material(Color tint, const char* texture);
    // An additive glow tinted by "_Color" only (the fireball and the impact cores).
    static Material core_material(Color tint);
    // A renderer that neither casts nor takes shadows.
    static MeshRenderer& show(Object& o, MeshPtr mesh, Material material);
    // A child showing a glow, or a core, mesh.
    static Object& glow(Object& parent, const char* name, MeshPtr mesh, Color tint, const char* texture,
                        Vec3 euler = Vec3(0));
    static Object& core(Object& parent, const char* name, MeshPtr mesh, Color tint);
    // A child "sound" playing `clip` once at the player's effect volume.
    static void impact_sound(Object& root, std::string_view clip);
};

}  // namespace sl
