#pragma once
#include <string>

#include "foundation/centred_line_button.hpp"
#include "platform/core/templates.hpp"

namespace sl {

// CONTROLS in the menu's options window: swaps the window for the controls page.
class button_controls_s : public centred_line_button {
public:
    Template controls_page;

    void start() override;
    void press() override;
    std::string label() const override { return pick<std::string>("CONTROLS", "按键设置"); }
};

}  // namespace sl
