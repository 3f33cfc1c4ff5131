#pragma once
#include "foundation/line_plate_button.hpp"

namespace sl {

// A line button of the options window: a plate centred across the screen.
// It ignores input while a message dialog is open, and follows the screen
// size on every frame it is not blocked.
class centred_line_button : public line_plate_button {
public:
    centred_line_button();
    void update() override;
    void layout() override;
    void on_gui(Gui& gui) override;

protected:
    // The plate's opacity (the step buttons and END THE RACE dim it a little).
    float plate_alpha = 1;
};

}  // namespace sl
