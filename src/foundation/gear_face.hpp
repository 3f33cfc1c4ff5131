#pragma once
#include "platform/gui/gui_types.hpp"

namespace sl {

class Gui;

// Scales the GUI matrix by k about the rectangle's centre.
void scale_about_centre(Gui& gui, float k, const Rect& r);

// The gear behind a round career button: turned by `angle` degrees and 1.7
// times the button's size, about its centre; the matrix is reset after.
void draw_gear(Gui& gui, const Rect& button, float angle, const Texture& gear);

}  // namespace sl
