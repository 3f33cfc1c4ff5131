/*
 * Small building steps for effect objects: child() makes a placed object, the two material
 * functions make additive materials, and show() puts a shadowless renderer on an object. glow()
 * and core() chain these, so a template gets a finished part from one call and can hand the
 * returned object to its script.
 */
#include "content/effect_parts.hpp"

#include "content/sound_library.hpp"
#include "opponents/sound_bullet_exp_s.hpp"
#include "platform/audio/one_shot.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/templates.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace sl {

Object& EffectParts::child(Object& parent, const char* name, Vec3 at, Vec3 euler) {
    Object& o = parent.scene().create(name, &parent);
    o.transform.set_local_position(at);
    o.transform.set_local_rotation(rot::euler(euler));
    return o;
}

Material EffectParts::glow_material(Color tint, const char* texture) {
    Material m(MaterialKind::Additive);
    // Glows take their colour from "_TintColor" and cores from "_Color"; code that recolours a
    // part later has to use the matching name.
    m.set_color("_TintColor", tint);
    if (texture) m.main_texture = texture;
    // The flat squares of a glow must be visible from behind too.
    m.double_sided = true;
    return m;
}

Material EffectParts::core_material(Color tint) {
    Material m(MaterialKind::Additive);
    m.set_color("_Color", tint);
    return m;
}

MeshRenderer& EffectParts::show(Object& o, MeshPtr mesh, Material material) {
    auto& r = o.add<MeshRenderer>(std::move(mesh), std::move(material));
    r.cast_shadows = false;
    r.receive_shadows = false;
    return r;
}

Object& EffectParts::glow(Object& parent, const char* name, MeshPtr mesh, Color tint, const char* texture, Vec3 euler) {
    Object& o = child(parent, name, Vec3(0), euler);
    show(o, std::move(mesh), glow_material(tint, texture));
    return o;
}

Object& EffectParts::core(Object& parent, const char* name, MeshPtr mesh, Color tint) {
    Object& o = child(parent, name);
    show(o, std::move(mesh), core_material(tint));
    return o;
}

void EffectParts::impact_sound(Object& root, std::string_view clip) {
    Object& sound = child(root, "sound");
    // The sound sits on its own child, apart from the visible parts.
    OneShot::attach(sound, SoundLibrary::get(clip));
    sound.add<sound_bullet_exp_s>();
}

}  // namespace sl
