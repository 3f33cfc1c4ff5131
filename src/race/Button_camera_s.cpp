/*
 * Ties a hold button to the camera control and draws image_left at top-bar position 10.
 */
#include "race/Button_camera_s.hpp"

namespace sl {

Button_camera_s::Button_camera_s() : hold_button({.target = control::camera, .logs_flag = true}) {}

void Button_camera_s::place() { place_in_top_bar(10); }

void Button_camera_s::on_gui(Gui& gui) { draw_picture(gui, image_left); }

}  // namespace sl
