#pragma once
#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

// The menu's tooltip: "set_text" shows a hint at once; it fades out over
// 20 fixed steps after the last one.
class button_info_s : public Behaviour {
public:
    TextStyle font, font2;
    float alpha = 0;
    float font_size = 500;
    float x = 0, y = 0, width = 0, height = 0;
    std::string text;

    void start() override { font_size = 500; }
    void fixed_update() override;
    void on_gui(Gui& gui) override;
    const MessageTable& messages() const override;

    void set_text(std::string value) {
        text = std::move(value);
        alpha = 1;
    }
};

}  // namespace sl
