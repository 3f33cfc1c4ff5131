/*
 * Holds control::right while touched, sits in slot 1 of the steering row and draws image_left.
 */
#include "race/Button_right_s.hpp"

namespace sl {

Button_right_s::Button_right_s() : hold_button({.target = control::right}) {}

void Button_right_s::place() { place_in_steering_row(1); }

void Button_right_s::on_gui(Gui& gui) { draw_picture(gui, image_left); }

}  // namespace sl
