#pragma once
#include <string>

#include "foundation/centred_line_button.hpp"

namespace sl {

// END THE RACE in the race's options window: back to the event list, time
// running again, nothing paid. In the main menu's window it removes itself.
class button_menu_s : public centred_line_button {
public:
    std::string text;

    button_menu_s() { plate_alpha = 0.85f; }
    void start() override;
    void press() override;
    std::string label() const override { return text; }
};

}  // namespace sl
