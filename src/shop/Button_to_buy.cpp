#include "shop/Button_to_buy.hpp"

#include "foundation/screen_size.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"

namespace sl {

Button_to_buy::Button_to_buy() : hold_button({.target = control::shop_buy}) {}

void Button_to_buy::start() {
    read_language();
    hold_button::start();
}

void Button_to_buy::place() {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    one_pix = 0.02f * h;
    const float side = 0.15f * h;
    set_rect(w - side - 2 * one_pix, h - 2 * side - one_pix, side, side);
}

void Button_to_buy::on_touch(const Touch&) {
    if (in_touch_area(touch_x, touch_y)) Log::info("pressed");
}

void Button_to_buy::pointer_path() {
    const InputState& in = scene().engine().input;
    const bool pressed_now = in.pointer_down && pointer_over();
    if (pressed_now) press();
    // A click that went down and up in one frame is let go by the next
    // frame's check for a held pointer.
    if (in.pointer_up && !pressed_now)
        pressup();
    else
        scale = 1;
}

void Button_to_buy::on_gui(Gui& gui) { draw_picture(gui, pick(image_left, image_left_chi)); }

}  // namespace sl
