/*
 * Hands bullet_s the fire gun's settings, names the ball as its one model and turns it equally
 * about all three axes.
 */
#include "opponents/bullet1_s.hpp"

#include "foundation/effect_tools.hpp"

namespace sl {
namespace {
const bullet_kind fire_gun{"bullet1_s", 0.5f, 30, 0.5f, Vec3(0.2f, 0.01f, 40)};
}  // namespace

bullet1_s::bullet1_s() : bullet_s(fire_gun) {}

std::vector<bullet_s::model> bullet1_s::models() const { return {{"ball", &ball}}; }

void bullet1_s::animate() { effect::spin(ball, Vec3(-2, -2, -2)); }

}  // namespace sl
