#pragma once
#include <string>

#include "foundation/language_copy.hpp"
#include "foundation/screen_button.hpp"

namespace sl {

// A round button beside the centre of the event list, on a turning gear:
// it turns while hovered and hints what it opens on "button_info".
// `allow`: a press acts only while it is 1; a press that asks for a scene
// sets it to 0.
class list_round_button : public screen_button, public language_copy {
public:
    Texture gear;
    float angle = 0;
    int allow = 1;

    void start() override;
    void update() override;
    void fixed_update() override;
    void on_gui(Gui& gui) override;
    void layout() override;
    // go(), while presses are allowed.
    void press() final;

protected:
    // Column -1.5 (garage) or +0.5 (shop) of button sides from the centre.
    list_round_button(float column, const char* hint_eng, const char* hint_chi)
        : column_(column), hint_eng_(hint_eng), hint_chi_(hint_chi) {}
    // What a press does.
    virtual void go() = 0;
    void open(const std::string& scene_name);

private:
    float column_;
    const char* hint_eng_;
    const char* hint_chi_;
};

}  // namespace sl
