/*
 * Binds a hold button to the shop's left control, in slot 0 of the steering row.
 */
#include "shop/Button_to_left.hpp"

namespace sl {

Button_to_left::Button_to_left() : hold_button({.target = control::shop_left}) {}

void Button_to_left::place() { place_in_steering_row(0); }

void Button_to_left::on_gui(Gui& gui) { draw_picture(gui, image_left); }

}  // namespace sl
