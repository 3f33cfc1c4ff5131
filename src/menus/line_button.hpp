#pragma once
#include <string>

#include "foundation/language_copy.hpp"
#include "foundation/screen_button.hpp"

namespace sl {

// A main-menu line button: a plate that starts just left of the screen edge,
// in row `line_number` of the column, with its label in shadowed text. It
// ignores input while the options window or a dialog is open.
class line_button : public screen_button, public language_copy {
public:
    TextStyle font, font2;
    float size = 1500;
    int line_number = 0;

    line_button();
    void start() override { size = 1500; }
    void update() override;
    void layout() override;
    void on_gui(Gui& gui) override;
    const MessageTable& messages() const override;

    // The label in the current language.
    virtual std::string label() const = 0;
};

}  // namespace sl
