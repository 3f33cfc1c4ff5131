#pragma once

namespace sl {

class Gui;

// Grows a text style made for a reference size with the screen: scales the
// GUI matrix by (screen_side / reference_size) in both axes about a pivot.
// screen_side is H or W, reference_size the script's `font_size` or `size`.
void scale_text(Gui& gui, float screen_side, float reference_size, float pivot_x, float pivot_y);

}  // namespace sl
