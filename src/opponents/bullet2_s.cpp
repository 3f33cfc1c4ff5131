/*
 * Hands bullet_s the plasma settings and its three named models, and spins each of them in its own
 * way.
 */
#include "opponents/bullet2_s.hpp"

#include "foundation/effect_tools.hpp"

namespace sl {
namespace {
const bullet_kind plasma{"bullet2_s", 0.5f, 30, 0.5f, Vec3(0.25f, 0.01f, 40)};
}  // namespace

bullet2_s::bullet2_s() : bullet_s(plasma) {}

std::vector<bullet_s::model> bullet2_s::models() const {
    return {{"base_mesh", &base_mesh}, {"plane", &plane}, {"plane2", &plane2}};
}

void bullet2_s::animate() {
    effect::spin(base_mesh, Vec3(0, 0, -5));
    effect::spin(plane, Vec3(15, 15, 15));
    // The exact opposite of plane's spin, so the two planes turn against each other.
    effect::spin(plane2, Vec3(-15, -15, -15));
}

}  // namespace sl
