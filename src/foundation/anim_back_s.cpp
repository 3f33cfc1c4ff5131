/*
 * Animates the background in fixed steps and draws it in three layers: the still picture, its
 * fading zoomed copy and the ring. Fixed steps advance the pulse and the ring's angle, each frame
 * fits the ring to the screen height, and on_gui only reads the results.
 */
#include "foundation/anim_back_s.hpp"

#include <algorithm>

#include "foundation/screen_size.hpp"
#include "platform/gui/gui.hpp"

namespace sl {
namespace {
constexpr int pulse_period = 500;
constexpr float pulse_start_scale = 1.5f;
constexpr float shrink_step = 0.001f;
constexpr float fade_step = 0.001f;
}  // namespace

void anim_back_s::start() {
    scale = 1;
    round_scale = 1;
    // Ten steps short of the period, so the first pulse begins on the tenth fixed step.
    rel1 = 490;
    rel2 = 390;
}

void anim_back_s::update() {
    const int w = screen_width(*this), h = screen_height(*this);
    width = height = 0.45f * static_cast<float>(h);
    x = static_cast<float>(w / 2) - width / 2;
    y = static_cast<float>(h / 2) - height / 2;
}

void anim_back_s::fixed_update() {
    angle -= 0.3f;
    ++rel2;  // counts on; nothing reads it
    if (++rel1 == pulse_period) {
        rel1 = 0;
        alpha = 0;
        // From 1.499 the scale needs about 499 steps to reach 1, nearly the whole period, while
        // alpha climbs to about 0.5.
        scale = std::max(pulse_start_scale - shrink_step, 1.0f);
    } else if (scale > 1) {
        scale = std::max(scale - shrink_step, 1.0f);
    }
    if (alpha < 1) alpha += fade_step;
    round_scale = 5;
    round_alpha = 0.6f;
}

void anim_back_s::on_gui(Gui& gui) {
    const int w = gui.width, h = gui.height;
    const Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
    const auto cx = static_cast<float>(w / 2), cy = static_cast<float>(h / 2);
    gui.depth = 2000;
    gui.draw_texture(screen, image);
    gui.scale_about_pivot(scale, scale, cx, cy);
    gui.color = Color{1, 1, 1, alpha};
    gui.draw_texture(screen, image);
    // Without this the ring would inherit the pulse's zoom.
    gui.reset_matrix();
    gui.color = Color{1, 1, 1, round_alpha};
    gui.rotate_about_pivot(angle, cx, cy);
    gui.scale_about_pivot(round_scale, round_scale, cx, cy);
    gui.draw_texture(Rect{x, y, width, height}, round);
}

}  // namespace sl
