/*
 * Plays the shocker's impact: start() looks up the renderers and the camera, and the fixed steps
 * swell, spin and fade the parts. alpha doubles as the clock and runs on below zero until the
 * object is removed.
 */
#include "opponents/bullet5_exp_s.hpp"

#include "foundation/effect_tools.hpp"
#include "foundation/scene_helpers.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace sl {

void bullet5_exp_s::start() {
    ball1_rend = effect::renderer_of(ball1, "bullet5_exp_s", "ball1");
    ball2_rend = effect::renderer_of(ball2, "bullet5_exp_s", "ball2");
    plane1_rend = effect::renderer_of(plane1, "bullet5_exp_s", "plane1");
    plane2_rend = effect::renderer_of(plane2, "bullet5_exp_s", "plane2");
    effect::require(particle, "bullet5_exp_s", "particle");
    my_camera = scene().find("real_camera");
    if (!my_camera) report_missing("object \"real_camera\" for the shocker impact's glow");
}

void bullet5_exp_s::fixed_update() {
    if (alpha > 0 && particle) effect::glow_toward_camera(particle->transform, transform().position(), my_camera.get());
    effect::grow(transform(), 0.15f);
    effect::spin(ball1, Vec3(3, 3, 3));
    effect::spin(ball2, Vec3(-3, -3, -3));
    alpha -= 0.017f;
    effect::set_alpha(ball1_rend, "_Color", 0.8f);
    effect::set_alpha(ball2_rend, "_TintColor", alpha);
    effect::set_alpha(plane1_rend, "_TintColor", alpha * 1.2f);
    effect::set_alpha(plane2_rend, "_TintColor", alpha * 1.2f);
    // ball1 holds a steady 0.8 and does not fade with the rest, so it is switched off once alpha
    // passes zero, on step 59.
    if (alpha < 0 && ball1_rend) ball1_rend->enabled = false;
    // Reached on step 118, so the object stays for about as long again after its visible part has
    // ended.
    if (alpha < -1) scene().destroy(object());
}

}  // namespace sl
