#pragma once
#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

// The upgrade screen's fading panel: "set_info" 1..6 picks the description
// of one upgrade and keeps the panel shown for 10 more frames. It fades
// only while the game time runs.
class info_drawer_s : public Behaviour {
public:
    TextStyle font;
    Texture back;
    float x = 0, y = 0, width = 0, height = 0;
    std::string text;
    int no_message = 0;
    float alpha = 0;
    float size = 1000;
    std::string language;

    void start() override;
    void update() override;
    void on_gui(Gui& gui) override;
    const MessageTable& messages() const override;

    void set_info(int value);
    // The description of upgrade 1..6 in this language; empty for any other value.
    static std::string info_text(int value, bool english);
};

}  // namespace sl
