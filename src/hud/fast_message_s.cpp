/*
 * Runs a reusable banner off `rel`: a message sets it to 0, `fixed_update` counts it up and moves
 * `x`, and from `hidden_from` on both stepping and drawing stop until the next message. `x` is not
 * reset between messages. A second counter, `message_rel`, runs even while the banner is hidden
 * and spaces out the sounds.
 */
#include "hud/fast_message_s.hpp"

#include "audio/profile_volume.hpp"
#include "foundation/scene_helpers.hpp"
#include "foundation/screen_size.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui.hpp"

namespace sl {
namespace {
constexpr int slide_in_until = 99;
constexpr int slide_out_from = 301;
constexpr int sound_gap = 10;
constexpr double sound_life = 1.0;
}  // namespace

const MessageTable& fast_message_s::messages() const {
    static const MessageTable table{{"set_fast_text", &fast_message_s::set_fast_text},
                                    {"refresh_volume", &fast_message_s::refresh_volume}};
    return table;
}

void fast_message_s::layout() {
    const float h = static_cast<float>(screen_height(*this));
    // The width follows from the height, 0.35 of the screen height, and is also the distance the
    // banner must travel to leave the screen.
    height = h * 0.07f;
    width = 5 * height;
    y = h * 0.5f;
}

void fast_message_s::start() {
    layout();
    x = -width;
    text = "Attack Bonus!";
    // Starts past the end of the count, so nothing shows before the first message.
    rel = hidden_from + 10;
    font_size = static_cast<float>(screen_height(*this)) * 0.001f;
    refresh_volume();
}

void fast_message_s::refresh_volume() { sound_value = profile_sound_volume(); }

void fast_message_s::set_fast_text(std::string value) {
    // The counter stops at `sound_gap`, so equality means at least 10 steps have passed since
    // creation or the last sound. A message inside the gap plays no new sound.
    if (message_rel == sound_gap) {
        message_rel = 0;
        my_sound_fast_message = create_sound(scene(), sound_fast_message, transform().position(), Quat(1, 0, 0, 0),
                                             nullptr, sound_value, sound_life);
    } else if (my_sound_fast_message) {
        scene().destroy(*my_sound_fast_message, sound_life);
    }
    text = std::move(value);
    rel = 0;
}

void fast_message_s::fixed_update() {
    // Has to run before the early return, or the gap would not elapse while no banner is showing.
    if (message_rel < sound_gap) ++message_rel;
    if (!showing()) return;
    if (++rel == hidden_from) return;
    layout();
    // Steps 1..99 ease `x` towards 0, 100..300 hold it, and 301..399 ease it towards -width.
    if (rel <= slide_in_until) x -= x / 10;
    if (rel >= slide_out_from) x -= (x + width) / 10;
    font_size = static_cast<float>(screen_height(*this)) * 0.001f;
}

void fast_message_s::on_gui(Gui& gui) {
    if (!showing()) return;
    const Rect banner{x, y, width, height};
    gui.draw_texture(banner, image);
    // Scaling after the texture is drawn affects the label alone.
    gui.scale_about_pivot(font_size, font_size, x + width / 2, y + height / 2);
    gui.label(banner, text, font);
}

}  // namespace sl
