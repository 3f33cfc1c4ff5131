#pragma once
#include "platform/core/behaviour.hpp"
#include "platform/gui/gui_types.hpp"
#include "platform/input/input_state.hpp"

namespace sl {

// A scroll bar: a track and a square knob the player drags with the mouse
// or a finger; `value` 0..1 is the knob's place, in steps of 0.01. This bar
// keeps `value` under `slider_value`; the event list's bar derives from it.
class slidebar_base_s : public Behaviour {
public:
    static constexpr float knob_share = 0.13f;  // the knob's side, of the bar's length

    Texture slide_back_horizontal, slide_back_vertical, slide_button;
    int vertical = 0;
    float x_koeff = 0, y_koeff = 0, width_koeff = 0, height_koeff = 0;
    float x = 0, y = 0, width = 0, height = 0;
    float button_x = 0, button_y = 0, button_width = 0, button_height = 0;
    float min_x = 0, max_x = 0, min_y = 0, max_y = 0;
    float value = 0;
    int me_enabled = 0;
    float mouse_x = 0, mouse_y = 0;

    void start() override;
    void fixed_update() override;
    void on_gui(Gui& gui) override;

    // The steps of one fixed step, in order.
    void layout();
    void grab();
    void drag();
    void release();
    void read_value();

    Rect track() const { return Rect{x, y, width, height}; }
    Rect knob() const { return Rect{button_x, button_y, button_width, button_height}; }

protected:
    void draw_bar(Gui& gui) const;

private:
    const InputState& input() const;  // of the engine running this bar's scene
    int touch_id_ = -1;  // the finger dragging the knob, -1 for the mouse or none
};

}  // namespace sl
