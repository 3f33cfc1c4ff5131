#pragma once
#include <string>

#include "foundation/language_copy.hpp"
#include "foundation/screen_button.hpp"

namespace sl {

// A line button of the options window: a plate centred across the screen in
// row `line_number` (0.265 H from the top, rows 0.076 H high) with its label
// in shadowed text. It ignores input while a message dialog is open, and
// follows the screen size on every frame it is not blocked.
class centred_line_button : public screen_button, public language_copy {
public:
    TextStyle font, font2;
    float size = 2000;
    int line_number = 0;

    centred_line_button();
    void update() override;
    void layout() override;
    void on_gui(Gui& gui) override;

    // The label in the current language.
    virtual std::string label() const = 0;

protected:
    // The plate's opacity (the step buttons and END THE RACE dim it a little).
    float plate_alpha = 1;
};

}  // namespace sl
