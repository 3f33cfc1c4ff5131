/*
 * Binds a hold button to the shop's right control, in slot 1 of the steering row.
 */
#include "shop/Button_to_right.hpp"

namespace sl {

Button_to_right::Button_to_right() : hold_button({.target = control::shop_right}) {}

void Button_to_right::place() { place_in_steering_row(1); }

void Button_to_right::on_gui(Gui& gui) { draw_picture(gui, image_left); }

}  // namespace sl
