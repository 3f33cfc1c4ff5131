#pragma once
#include "foundation/language_copy.hpp"
#include "foundation/screen_button.hpp"

namespace sl {

// The back button at the top left of the shop and garage: back to the event
// list; Escape does the same.
class button_to_missions_s : public screen_button, public language_copy {
public:
    Texture button_image_rus;

    void start() override;
    void update() override;
    void on_gui(Gui& gui) override;

    void layout() override;
    void press() override;
};

}  // namespace sl
