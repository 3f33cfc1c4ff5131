/*
 * Lets held arrow keys shift or size a button's test rectangle and logs the result as layout
 * formulas. The rectangle is kept as fractions of the screen, so it keeps its proportions at any
 * size, and tuning_rect turns it into pixels for drawing.
 */
#include "foundation/layout_tuning.hpp"

#include <cstdio>
#include <string>

#include "foundation/screen_button.hpp"
#include "foundation/screen_size.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"

namespace sl {
namespace {
// A fraction of the screen for each call: on a width of 1000 a held arrow moves the rectangle 2
// pixels.
constexpr float tuning_step = 0.002f;

// -1, 0 or +1 from a pair of held keys.
float axis(const InputState& in, Key minus, Key plus) {
    // Both keys held cancel out to 0.
    return (in.held(plus) ? 1.0f : 0.0f) - (in.held(minus) ? 1.0f : 0.0f);
}

std::string formula(const char* field, const char* side, float fraction) {
    char number[32];
    // %g drops trailing zeros, so 0.25 on x is logged as "x = W * 0.25".
    std::snprintf(number, sizeof number, "%g", static_cast<double>(fraction));
    return std::string(field) + " = " + side + " * " + number;
}
}  // namespace

void tune_layout(screen_button& b) {
    const InputState& in = b.scene().engine().input;
    const float dx = axis(in, Key::Left, Key::Right) * tuning_step;
    const float dy = axis(in, Key::Up, Key::Down) * tuning_step;
    if (in.held(Key::LeftShift)) {
        b.test_width += dx;
        b.test_height += dy;
    } else {
        b.test_x += dx;
        b.test_y += dy;
    }
    if (in.down(Key::Space)) {
        Log::info(formula("x", "W", b.test_x));
        Log::info(formula("y", "H", b.test_y));
        Log::info(formula("width", "W", b.test_width));
        Log::info(formula("height", "H", b.test_height));
    }
}

Rect tuning_rect(const screen_button& b) {
    const auto w = static_cast<float>(screen_width(b));
    const auto h = static_cast<float>(screen_height(b));
    return Rect{b.test_x * w, b.test_y * h, b.test_width * w, b.test_height * h};
}

}  // namespace sl
