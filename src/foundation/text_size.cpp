/*
 * Scales the GUI about a pivot so text keeps its proportion to the screen.
 */
#include "foundation/text_size.hpp"

#include <string>

#include "platform/core/log.hpp"
#include "platform/gui/gui.hpp"

namespace sl {

void scale_text(Gui& gui, float screen_side, float reference_size, float pivot_x, float pivot_y) {
    // Written as a negation so that NaN is caught along with zero and negative sizes.
    if (!(reference_size > 0)) {
        // Content fault: the text is drawn unscaled rather than vanishing.
        static bool reported = false;
        if (!reported) {
            reported = true;
            Log::error("text size: reference size " + std::to_string(reference_size) +
                       " is not above 0; text drawn at its style size");
        }
        return;
    }
    // A 900 pixel side with reference 1000 gives 0.9.
    const float k = screen_side / reference_size;
    gui.scale_about_pivot(k, k, pivot_x, pivot_y);
}

}  // namespace sl
