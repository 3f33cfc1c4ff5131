#pragma once
#include "foundation/language_copy.hpp"
#include "foundation/screen_button.hpp"

namespace sl {

// A round button of the event list, 0.18 H across, on a gear that turns
// while the pointer is over it. Its left edge stands `column` of its sides
// right of the screen's centre, its middle `row` sides below it.
class gear_button : public screen_button, public language_copy {
public:
    Texture gear;
    float angle = 0;

    void layout() override;
    void fixed_update() override;

protected:
    gear_button(float column, float row, float turn_per_step)
        : column_(column), row_(row), turn_per_step_(turn_per_step) {}

    // Says on "button_info" what the button does.
    void hint(const char* eng, const char* chi);
    // The gear, then the button's picture grown `face` times about its centre.
    void draw_on_gear(Gui& gui, float face) const;

private:
    float column_, row_, turn_per_step_;
};

}  // namespace sl
