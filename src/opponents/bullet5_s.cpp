/*
 * Grows an orb and turns its two balls from the per-step hook of the base projectile, which does
 * the flying, hitting and removing. The camera is looked up once at start; if it is absent, that
 * is reported and the flight goes on.
 */
#include "opponents/bullet5_s.hpp"

#include "foundation/effect_tools.hpp"
#include "foundation/scene_helpers.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"

namespace sl {
namespace {
const bullet_kind shocker{"bullet5_s", 0.5f, 60, 0.3f, Vec3(0.5f, 0.007f, 40), true, true};
constexpr float swell = 30;
}  // namespace

bullet5_s::bullet5_s() : bullet_s(shocker) {}

void bullet5_s::start() {
    bullet_s::start();
    transform().set_local_scale(Vec3(start_scale));
    my_camera = scene().find("real_camera");
    if (!my_camera) report_missing("object \"real_camera\" for the shocker's glow");
}

std::vector<bullet_s::model> bullet5_s::models() const {
    return {{"ball1", &ball1}, {"ball2", &ball2}, {"part", &part}};
}

void bullet5_s::animate() {
    Transform& t = transform();
    if (part) effect::glow_toward_camera(part->transform, t.position(), my_camera.get());
    const Vec3 s = t.local_scale();
    // Closes a thirtieth of the remaining gap: 0.3 becomes about 0.373, and 2.5 is approached
    // without overshoot.
    t.set_local_scale(s - (s - Vec3(full_scale)) / swell);
    effect::spin(ball1, Vec3(1, 2, 2));
    effect::spin(ball2, Vec3(-7, -7, -7));
}

}  // namespace sl
