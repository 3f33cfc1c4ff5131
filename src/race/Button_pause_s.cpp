/*
 * Ties a hold button to the pause control, at position 8 of the top bar.
 */
#include "race/Button_pause_s.hpp"

namespace sl {

Button_pause_s::Button_pause_s() : hold_button({.target = control::pause, .logs_flag = true}) {}

void Button_pause_s::place() { place_in_top_bar(8); }

void Button_pause_s::on_gui(Gui& gui) { draw_picture(gui, image_left); }

}  // namespace sl
