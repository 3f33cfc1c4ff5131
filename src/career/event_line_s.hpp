#pragma once
#include <string>

#include "foundation/screen_button.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/templates.hpp"

namespace sl {

class event_line_controller_s;

// One row of the event list: "Event: N", a padlock while the event is
// blocked, a pulsing highlight while it is selected. A press selects it.
class event_line_s : public screen_button {
public:
    Texture ef_image, lock_image;
    float line_number = 0;  // the row's place 0..5, scene content
    int curr_event = 0;
    TextStyle font, font2;
    float size = 2000;
    float alpha = 0;
    float alpha2 = 0;
    int alpha_rel = 0;
    int selected = 0;
    int locked = 0;
    float lock_x = 0, lock_y = 0, lock_width = 0, lock_height = 0;
    int event_open = 0;
    float sound_value = 0;
    std::string language;
    Ref<event_line_controller_s> line_controller_s;
    Template sound_click;
    ObjRef my_sound_click;

    event_line_s();

    void start() override;
    void update() override;
    void fixed_update() override;
    void on_gui(Gui& gui) override;
    const MessageTable& messages() const override;

    void layout() override;
    void press() override;
    void set_line(int e) { curr_event = e; }

    std::string row_text() const;
};

}  // namespace sl
