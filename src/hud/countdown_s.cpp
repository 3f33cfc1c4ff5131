/*
 * Shows one signal whose look depends on `number`. `set_number` picks the image and starts the
 * sound, `fixed_update` eases scales, angle and opacities from their starting values and later
 * fades them, and `on_gui` draws ring and number from that state. Signal 4 runs on shorter timings
 * and a wider number.
 */
#include "hud/countdown_s.hpp"

#include <algorithm>

#include "foundation/scene_helpers.hpp"
#include "foundation/screen_size.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui.hpp"
#include "platform/store/profile_store.hpp"

namespace sl {

const MessageTable& countdown_s::messages() const {
    static const MessageTable table{{"set_number", &countdown_s::set_number}};
    return table;
}

void countdown_s::set_number(int n) {
    // Must come before the lookups below, which index four-element arrays with n - 1. A rejected
    // number leaves the state as it was.
    if (n < 1 || n > 4) {
        Log::error("countdown signal " + std::to_string(n) + " does not exist (1..4)");
        return;
    }
    number = n;
    sound_value = profile().get_float("sound_value") / 100;
    const std::array images{number1, number2, number3, number4};
    curr_image = images[static_cast<std::size_t>(n - 1)];
    curr_sound = create_sound(scene(), sounds[static_cast<std::size_t>(n - 1)], transform().position(),
                              Quat(1, 0, 0, 0), nullptr, sound_value, 3);
}

void countdown_s::fixed_update() {
    const int w = screen_width(*this), h = screen_height(*this);
    // The square is centred on the same integer screen halves that `on_gui` uses as pivot, so the
    // ring turns about its own middle.
    round_width = round_height = 0.9f * static_cast<float>(h);
    round_x = static_cast<float>(w / 2) - round_width * 0.5f;
    round_y = static_cast<float>(h / 2) - round_height * 0.5f;
    ++rel;
    const float d = is_start() ? 5 : 10;
    const float e = is_start() ? 7 : 15;
    // Signals 1 to 3 build up in steps 1..99 and fade from 101. The start builds up in 1..29,
    // holds through 40 and fades from 41.
    const int build_up_end = is_start() ? 30 : 100;
    const int hold_end = is_start() ? 40 : 100;
    if (rel < build_up_end) {
        // The spin slows by 1/d per step, 155 to 139.5 at first for d = 10, but never below 0.3
        // degrees.
        angle_step = std::max(angle_step - angle_step / d, 0.3f);
        round_scale += (1 - round_scale) / d;
        number_scale += (0.25f - number_scale) / e;
        alpha += (0.85f - alpha) / e;
        angle += angle_step;
        alpha2 += (1 - alpha2) / d;
    } else if (rel > hold_end) {
        const float fade = is_start() ? 0.14f : 0.07f;
        last_scale += 0.1f;
        alpha -= fade;
        alpha2 -= fade;
        // Both opacities must be spent. The number starts the fade near 1 against the ring's 0.85,
        // so it decides: about 15 steps at 0.07.
        if (alpha < 0 && alpha2 < 0) scene().destroy(object());
    }
}

void countdown_s::on_gui(Gui& gui) {
    const float cx = static_cast<float>(screen_width(*this) / 2), cy = static_cast<float>(screen_height(*this) / 2);
    const Rect square{round_x, round_y, round_width, round_height};
    gui.depth = -500;
    gui.color = Color{1, 1, 1, alpha};
    gui.rotate_about_pivot(angle, cx, cy);
    // `last_scale` is added to the horizontal scale alone, so ring and number stretch sideways
    // while fading.
    gui.scale_about_pivot(round_scale + last_scale, round_scale, cx, cy);
    gui.draw_texture(square, round);
    gui.reset_matrix();
    gui.color = Color{1, 1, 1, alpha2};
    if (is_start())
        gui.scale_about_pivot(number_scale * 2.3f + last_scale, number_scale * 1.2f, cx, cy);
    else
        gui.scale_about_pivot(number_scale + last_scale, number_scale * 1.4f, cx, cy);
    gui.draw_texture(square, curr_image);
    gui.reset_matrix();
}

}  // namespace sl
