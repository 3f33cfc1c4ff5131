/*
 * Ties a hold button to left steering, at index 0 of the steering row.
 */
#include "race/Button_left_s.hpp"

namespace sl {

Button_left_s::Button_left_s() : hold_button({.target = control::left, .logs_flag = true}) {}

void Button_left_s::place() { place_in_steering_row(0); }

void Button_left_s::on_gui(Gui& gui) { draw_picture(gui, image_left); }

}  // namespace sl
