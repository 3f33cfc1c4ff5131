#pragma once
#include <string>

#include "foundation/language_copy.hpp"
#include "foundation/screen_button.hpp"

namespace sl {

// A plate in row `line_number` of a column of line buttons (0.265 H from the
// top, rows 0.076 H high, six rows wide) with its label in shadowed text,
// grown with W from a style made for `size`. Where the column stands, and
// how the plate and its label sit, is the derived button's.
class line_plate_button : public screen_button, public language_copy {
public:
    TextStyle font, font2;
    float size;
    int line_number = 0;

    // The label in the current language.
    virtual std::string label() const = 0;

protected:
    explicit line_plate_button(float text_size) : size(text_size) {}

    float row_height() const;
    // The row's rectangle with its left edge at `left`.
    void place_in_row(float left);
    // The plate at this depth and opacity, then the label in `label_box`,
    // its text grown about (text_x, the plate's middle).
    void draw_plate(Gui& gui, float depth, float alpha, float text_x, const Rect& label_box) const;
};

}  // namespace sl
