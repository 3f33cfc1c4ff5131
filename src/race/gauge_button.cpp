/*
 * Draws a button with a gauge for a count held by the player's car, and a key hint above it.
 * update reads the count and turns it into a gauge frame, fixed_update moves the hint's alpha
 * along with the car's button_rel, and on_gui draws both. Derived classes supply the count, the
 * pulse condition, the alpha's storage and the hint picture.
 */
#include "race/gauge_button.hpp"

#include <algorithm>
#include <cctype>

#include "foundation/scene_helpers.hpp"
#include "foundation/screen_size.hpp"
#include "platform/gui/gui.hpp"
#include "platform/input/sdl_names.hpp"
#include "race/control_bindings.hpp"
#include "race/player_car_s.hpp"

namespace sl {
namespace {
constexpr float hint_step = 0.05f;
constexpr int hint_rise = 20;   // steps of the car's pulse counter the hint fades in
constexpr int pulse_end = 40;
}  // namespace

gauge_button::gauge_button(control target, bool logs_flag)
    : hold_button({.target = target, .logs_flag = logs_flag}) {}

// A count of 10 fills the gauge; 3 gives 4.8, which on_gui cuts down to frame 4.
float gauge_button::frame_for(float count) { return std::min(count * 1.6f, 16.0f); }

const std::string& gauge_button::hint_text() const {
    const Key key = control_map::current().key(target());
    if (hint_made_ && key == hint_key_ && english() == hint_english_) return hint_;
    std::string name = sdl_key_name(key);
    // The lambda takes unsigned char because toupper is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    hint_ = pick<std::string>(name, name + " 键");
    hint_key_ = key;
    hint_english_ = english();
    hint_made_ = true;
    return hint_;
}

void gauge_button::start() {
    hold_button::start();
    read_language();
    player_s = find_script<sl::player_car_s>(scene(), "player_car");
}

void gauge_button::update() {
    if (player_s) value = read_value(*player_s);
    curr_scale = frame_for(value);
    hold_button::update();
}

void gauge_button::fixed_update() {
    float& alpha = hint_alpha();
    if (!player_s || !hint_pulses(*player_s)) {
        alpha = 0;
        return;
    }
    // Counts 0 to 19 add 20 x 0.05, reaching 1, and later counts take it away again.
    alpha += player_s->button_rel < hint_rise ? hint_step : -hint_step;
    // Each cycle restarts from exactly 0, so neither rounding nor a pulse begun midway carries
    // over.
    if (player_s->button_rel == pulse_end) alpha = 0;
}

void gauge_button::place_at(float rx) {
    const float h = static_cast<float>(screen_height(*this));
    one_pix = 0.02f * h;
    const float side = 0.2f * h;
    // With a height of 1000 the side is 200 and the top is at 500 - 200 + 160 = 460.
    set_rect(rx, 0.5f * h - side + 8 * one_pix, side, side);
}

void gauge_button::on_gui(Gui& gui) {
    gui.reset_matrix();
    gui.color = Color{1, 1, 1, opacity()};
    // Multiplies the alpha just set, so the tint must be assigned first.
    fade(gui);
    apply_pressed_look(gui);
    const Rect r = rect();
    gui.draw_texture(r, image_on_back);
    gui.draw_texture(r, scales[static_cast<std::size_t>(std::clamp(static_cast<int>(curr_scale), 0, 16))]);
    gui.draw_texture(r, image_on_up);
    gui.draw_texture(r, image_item);
    gui.draw_texture(r, pick(text, text_rus));
    if (!shows_hint()) return;
    gui.color = Color{1, 1, 1, hint_alpha()};
    fade(gui);
    const Rect strip{x, y - height / 6, width, height / 6};
    gui.draw_texture(strip, hint_image());
    TextStyle style = hint_font;
    style.size = strip.height * 0.72f;
    gui.label(strip, hint_text(), style);
}

}  // namespace sl
