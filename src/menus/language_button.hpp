#pragma once
#include "foundation/screen_button.hpp"

namespace sl {

// A language badge of the bottom-left corner: a press writes its language
// to the profile and tells the menu's texts to read it again. It ignores
// input while the options window is open.
class language_button : public screen_button {
public:
    language_button();
    void layout() override;
    void press() override;

    // The menu objects that switch at once, in the order they are told.
    static constexpr const char* receivers[] = {"language_text", "button_play", "button_options", "button_exit",
                                                "base_menu_back"};

protected:
    virtual const char* code() const = 0;
    // Which square of the row: 0 next to the screen edge.
    virtual int slot() const = 0;
};

}  // namespace sl
