/*
 * Hands bullet_s the missile's settings and its single model, which is rolled about one axis, z,
 * as it is animated.
 */
#include "opponents/bullet4_s.hpp"

#include "foundation/effect_tools.hpp"

namespace sl {
namespace {
const bullet_kind missile{"bullet4_s", 0.25f, 60, 0.5f, Vec3(0.25f, 0.01f, 40)};
}  // namespace

bullet4_s::bullet4_s() : bullet_s(missile) {}

std::vector<bullet_s::model> bullet4_s::models() const { return {{"base_mesh", &base_mesh}}; }

void bullet4_s::animate() { effect::spin(base_mesh, Vec3(0, 0, 10)); }

}  // namespace sl
