/*
 * Gives effect scripts small operations on models, materials and transforms that tolerate a
 * missing model or renderer. The lookup logs what is missing and returns null, and the material
 * functions then do nothing on that null, so callers can pass the result straight on.
 */
#include "foundation/effect_tools.hpp"

#include <set>
#include <string>

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace sl::effect {
namespace {
void report(std::string_view script, std::string_view what) {
    // Kept for the whole run, so a fault met on every frame is logged once.
    static std::set<std::string, std::less<>> reported;
    std::string line = std::string(script) + ": " + std::string(what);
    if (reported.contains(line)) return;
    Log::error(line);
    reported.insert(std::move(line));
}
}  // namespace

void require(const ObjRef& model, std::string_view script, std::string_view model_name) {
    if (!model) report(script, "its template has no model \"" + std::string(model_name) + "\"");
}

MeshRenderer* renderer_of(const ObjRef& model, std::string_view script, std::string_view model_name) {
    require(model, script, model_name);
    if (!model) return nullptr;
    MeshRenderer* r = model->get<MeshRenderer>();
    if (!r) report(script, "the model \"" + std::string(model_name) + "\" has no renderer");
    return r;
}

void set_alpha(MeshRenderer* r, std::string_view colour, float alpha) {
    if (r) r->material.set_color(colour, Color{1, 1, 1, alpha});
}

void jitter_texture(MeshRenderer* r, float back, float span) {
    if (!r) return;
    Vec2& offset = r->material.main_texture_offset;
    offset -= Vec2(back, back);
    // Two statements fix the order of the draws; as arguments of one call their order would be
    // unspecified. The net shift on each axis lies between -back and span - back.
    const float x = Random::value() * span;
    const float y = Random::value() * span;
    offset += Vec2(x, y);
}

void glow_toward_camera(Transform& glow, Vec3 at, const Object* camera) {
    glow.set_position(at);
    // The forward axis points away from the camera, so the local step of -1 along z below moves
    // toward it; the rotation has to come first.
    if (camera) glow.set_rotation(rot::look_rotation(at - camera->transform.position()));
    glow.translate(Vec3(0, 0, -1));
}

void spin(const ObjRef& model, Vec3 euler) {
    if (model) model->transform.rotate(euler);
}

void grow(Transform& t, float amount) { t.set_local_scale(t.local_scale() + Vec3(amount)); }

}  // namespace sl::effect
