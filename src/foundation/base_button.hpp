#pragma once
#include "foundation/development_script.hpp"
#include "foundation/screen_button.hpp"

namespace sl {

// The screen-button template: a button in the middle of the screen and a
// picture a developer moves and sizes with the layout keys.
class base_button : public screen_button, public development_script {
public:
    base_button();

    void start() override;
    void update() override;
    void on_gui(Gui& gui) override;
    void press() override;
};

}  // namespace sl
