#pragma once
#include "foundation/screen_button.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/templates.hpp"

namespace sl {

// A one-line scroll button of the event list, also pressed by the mouse
// wheel. The up and down arrows differ in place, message, wheel direction
// and whether the picture is mirrored.
class list_arrow : public screen_button {
public:
    int visible = 1;
    Template sound_click;
    ObjRef my_sound_click;
    float sound_value = 0;
    int sound_rel = 0;

    void start() override;
    void update() override;
    void fixed_update() override { ++sound_rel; }
    void on_gui(Gui& gui) override;
    const MessageTable& messages() const override;

    void layout() override;
    void press() override;
    void set_visible(int v) { visible = v; }

protected:
    struct kind {
        float y_share;        // top of the arrow, of H
        const char* message;  // to "event_lines"
        int wheel_sign;       // the wheel direction that presses it
        bool mirrored;
    };
    explicit list_arrow(kind k);

private:
    kind kind_;
};

}  // namespace sl
