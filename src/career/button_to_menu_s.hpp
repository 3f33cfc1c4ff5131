#pragma once
#include "foundation/language_copy.hpp"
#include "foundation/screen_button.hpp"

namespace sl {

// The menu button below the start button; Escape does the same.
class button_to_menu_s : public screen_button, public language_copy {
public:
    Texture gear;
    float angle = 0;

    void start() override { read_language(); }
    void update() override;
    void fixed_update() override;
    void on_gui(Gui& gui) override;

    void layout() override;
    void press() override;
};

}  // namespace sl
