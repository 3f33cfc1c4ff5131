#pragma once
#include "foundation/language_copy.hpp"
#include "race/hold_button.hpp"

namespace sl {

// The shop's BUY button. The pointer presses it (a tap on a touch screen
// arrives as the pointer too); a touch on it only writes "pressed". The
// flag goes off when the pointer button goes up, and a press and release
// within one frame keep it on for that frame, so the shop still sees it.
class Button_to_buy : public hold_button, public language_copy {
public:
    static inline bool& isPress = held_flags::flag(input_source::touch, control::shop_buy);
    Texture image_left, image_left_chi;

    Button_to_buy();
    void start() override;
    void place() override;
    void on_touch(const Touch& t) override;
    void pointer_path() override;
    void on_gui(Gui& gui) override;
};

}  // namespace sl
