/*
 * Plays a short impact: the fixed steps spin, swell and fade it until alpha runs out, then the
 * renderers go off and a delayed destroy is requested.
 */
#include "opponents/bullet3_exp_s.hpp"

#include "foundation/effect_tools.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace sl {

void bullet3_exp_s::start() {
    ball_render = effect::renderer_of(ball, "bullet3_exp_s", "ball");
    ball2_render = effect::renderer_of(ball2, "bullet3_exp_s", "ball2");
}

void bullet3_exp_s::fixed_update() {
    effect::spin(ball, Vec3(8, 8, 8));
    effect::set_alpha(ball_render, "_TintColor", alpha);
    effect::set_alpha(ball2_render, "_Color", 0.8f);
    effect::grow(transform(), 0.3f);
    alpha -= 0.07f;
    // Steps go on during the delay; hidden_ keeps the destroy from being requested again on each
    // of them.
    if (alpha > 0 || hidden_) return;
    hidden_ = true;
    if (ball_render) ball_render->enabled = false;
    if (ball2_render) ball2_render->enabled = false;
    scene().destroy(object(), sound_linger);
}

}  // namespace sl
