/*
 * Builds the laser on bullet_s: start() adds two renderer lookups to the base start-up, animate()
 * scrolls and spins both meshes, and on_car_impact() shrinks the effect of a hit and keeps a
 * reference to it.
 */
#include "opponents/bullet3_s.hpp"

#include "foundation/effect_tools.hpp"
#include "platform/core/object.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace sl {
namespace {
const bullet_kind laser{"bullet3_s", 0.5f, 30, 0.5f, Vec3(0.25f, 0.01f, 40)};
constexpr float car_impact_scale = 1.0f / 5;
}  // namespace

bullet3_s::bullet3_s() : bullet_s(laser) {}

void bullet3_s::start() {
    bullet_s::start();
    base_mesh_rend = effect::renderer_of(base_mesh, kind().script, "base_mesh");
    ef_mesh_rend = effect::renderer_of(ef_mesh, kind().script, "ef_mesh");
}

void bullet3_s::animate() {
    offset += 0.01f;
    if (base_mesh_rend) base_mesh_rend->material.main_texture_offset = Vec2(1, offset);
    // The glow scrolls against the beam at three times its speed: an offset of 0.01 gives -0.03
    // here.
    if (ef_mesh_rend) ef_mesh_rend->material.main_texture_offset = Vec2(1, -3 * offset);
    effect::spin(base_mesh, Vec3(0, 0, 10));
    effect::spin(ef_mesh, Vec3(0, 0, 10));
}

void bullet3_s::on_car_impact(Object& impact) {
    impact.transform.set_local_scale(impact.transform.local_scale() * car_impact_scale);
    my_exp = impact;
}

}  // namespace sl
