#pragma once
#include "platform/gui/gui_types.hpp"

namespace sl {

class screen_button;

// The developer's layout keys of the template buttons: the arrows move the
// tuning rectangle (`test_x`, `test_y`), with left Shift they size it
// (`test_width`, `test_height`); Space logs it as four formulas.
void tune_layout(screen_button& b);

// The tuning rectangle in pixels: (test_x W, test_y H, test_width W, test_height H).
Rect tuning_rect(const screen_button& b);

}  // namespace sl
