#pragma once
#include <string>

#include "foundation/language_copy.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

// A drag slider of the options window: a track with a square knob that the
// pointer drags, its value 0..1 in hundredths, its label above the track.
// Every frame it tells the music to re-read its volume and stores its value.
class option_slider : public Behaviour, public language_copy {
public:
    Texture slide_back_horizontal, slide_back_vertical;
    Texture slide_button;
    bool vertical = true;
    float x_koeff = 0, y_koeff = 0, width_koeff = 0, height_koeff = 0;
    float x = 0, y = 0, width = 0, height = 0;
    float button_x = 0, button_y = 0, button_width = 0, button_height = 0;
    float min_x = 0, max_x = 0, min_y = 0, max_y = 0;
    float mouse_x = 0, mouse_y = 0;
    float value = 0;
    int me_enabled = 0;
    TextStyle font;
    float font_size = 1000;
    int step = 0;

    void start() override;
    void update() override;
    void on_gui(Gui& gui) override;

    // The label in the current language.
    virtual std::string label() const = 0;

protected:
    virtual float stored_value() const = 0;   // the value at creation, 0..1
    virtual void store_before_layout() {}      // music and sound: the previous frame's value
    virtual void store_after_value() {}        // resolution: this frame's value
    virtual void while_dragging() {}           // each dragged frame

private:
    void lay_out(float w, float h);
    void drag(float h);
    void read_value();
};

}  // namespace sl
