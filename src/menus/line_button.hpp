#pragma once
#include "foundation/line_plate_button.hpp"

namespace sl {

// A main-menu line button: a plate that starts just left of the screen edge,
// its label left of the plate's middle. It ignores input while the options
// window or a dialog is open.
class line_button : public line_plate_button {
public:
    line_button();
    void start() override { size = 1500; }
    void update() override;
    void layout() override;
    void on_gui(Gui& gui) override;
    const MessageTable& messages() const override;
};

}  // namespace sl
