/*
 * Plays an explosion in fixed steps. start() scatters the pieces, looks up the two renderers and
 * shakes a camera that is near; fixed_update() swells and fades the fireball until alpha runs out.
 * fireball_gone() then removes the balls and stops the emitters, while the object itself stays
 * until the smoke has cleared.
 */
#include "opponents/big_exp_s.hpp"

#include <glm/geometric.hpp>

#include "foundation/effect_tools.hpp"
#include "foundation/scene_helpers.hpp"
#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/particle_emitter.hpp"

namespace sl {
namespace {
const Vec3 shake(0.4f, 0.006f, 70);
constexpr float swell_step = 0.06f;
constexpr float fade_after = 0.3f;
constexpr float fade_step = 0.05f;
}  // namespace

void big_exp_s::start() {
    Scene& s = scene();
    const Vec3 at = transform().position();
    for (i = 0; i < pieces; ++i) {
        const float x = Random::value() * 360, y = Random::value() * 360, z = Random::value() * 360;
        create_copy(s, burned_piece, at, rot::euler(x, y, z));
    }
    ball1_rend = effect::renderer_of(ball1, "big_exp_s", "ball1");
    ball2_rend = effect::renderer_of(ball2, "big_exp_s", "ball2");
    my_camera = s.find("camera");
    // Only the shake depends on the camera: the pieces and renderers are ready by now, so the
    // explosion still plays without it.
    if (!my_camera) {
        report_missing("object \"camera\" for the explosion's shake");
        return;
    }
    if (glm::distance(at, my_camera->transform.position()) < shake_range)
        send_to(s, "controller", "cam_quake", shake);
}

void big_exp_s::fixed_update() {
    // The object outlives its balls while the smoke clears, and those steps must not touch them or
    // start the clean-up again.
    if (!ball1 || !ball2) return;
    scale += swell_step;
    // The growth amount itself rises: grow() gets 0.06, then 0.12, then 0.18.
    effect::grow(ball1->transform, scale);
    ball1->transform.rotate(Vec3(13, 13, 13));
    if (scale <= fade_after) return;
    // Five times alpha stays at 1 or more until alpha drops below 0.2, so ball1 starts to thin out
    // much later than ball2.
    effect::set_alpha(ball1_rend, "_Color", alpha * 5);
    effect::set_alpha(ball2_rend, "_TintColor", alpha);
    alpha -= fade_step;
    if (alpha <= 0) fireball_gone();
}

void big_exp_s::fireball_gone() {
    Scene& s = scene();
    s.destroy(*ball1);
    s.destroy(*ball2);
    for (ParticleEmitter* e : object().get_in_children<ParticleEmitter>()) e->emitting = false;
    s.destroy(object(), smoke_linger);
}

}  // namespace sl
