#pragma once
#include <string>

#include "foundation/gear_button.hpp"

namespace sl {

// A round button beside the centre of the event list, on a turning gear:
// it hints what it opens on "button_info". `allow`: a press acts only while
// it is 1; a press that asks for a scene sets it to 0.
class list_round_button : public gear_button {
public:
    int allow = 1;

    void start() override;
    void update() override;
    void on_gui(Gui& gui) override;
    // go(), while presses are allowed.
    void press() final;

protected:
    // Column -1.5 (garage) or +0.5 (shop) of button sides from the centre.
    list_round_button(float column, const char* hint_eng, const char* hint_chi)
        : gear_button(column, 0, 0.2f), hint_eng_(hint_eng), hint_chi_(hint_chi) {}
    // What a press does.
    virtual void go() = 0;
    void open(const std::string& scene_name);

private:
    const char* hint_eng_;
    const char* hint_chi_;
};

}  // namespace sl
