#pragma once
#include "foundation/gear_button.hpp"

namespace sl {

// The menu button below the start button; Escape does the same.
class button_to_menu_s : public gear_button {
public:
    button_to_menu_s() : gear_button(-0.5f, 1, 0.2f) {}

    void start() override { read_language(); }
    void update() override;
    void on_gui(Gui& gui) override;
    void press() override;
};

}  // namespace sl
