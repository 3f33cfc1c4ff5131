/*
 * Places OK centred across the screen and lets the Return key press it as well as the pointer.
 */
#include "menus/button_ok_s.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"

namespace sl {

void button_ok_s::place(int w, int h, int a) {
    const float fa = static_cast<float>(a);
    set_rect(static_cast<float>(w / 2) - 0.5f * fa, 0.55f * static_cast<float>(h), fa, fa);
}

void button_ok_s::update() {
    dialog_button::update();
    check_return();
}

void button_ok_s::check_return() {
    // A destroyed button must not answer again, even if Return goes down on that very frame.
    if (!object().destroyed() && scene().engine().input.down(Key::Enter)) fire();
}

}  // namespace sl
