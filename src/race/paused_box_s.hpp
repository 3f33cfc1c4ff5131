#pragma once
#include <string>

#include "foundation/language_copy.hpp"
#include "foundation/screen_button.hpp"

namespace sl {

// The window the pause opens until the options screen exists: a small
// "PAUSED" box (tagged "tag_options" by its template). A press on it, or the
// "p" key, closes it: time runs again and the sounds get their volumes back.
class paused_box_s : public screen_button, public language_copy {
public:
    TextStyle font;

    paused_box_s();
    void start() override;
    void layout() override;
    void update() override;
    void press() override;
    void on_gui(Gui& gui) override;

    std::string text() const { return pick<std::string>("PAUSED", "暂停"); }
};

}  // namespace sl
