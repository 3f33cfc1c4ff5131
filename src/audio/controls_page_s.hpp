#pragma once
#include <string>

#include "foundation/language_copy.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/templates.hpp"
#include "platform/gui/gui_types.hpp"
#include "race/held_flags.hpp"

namespace sl {

struct InputState;

// The controls page of the menu's options window: one row per action with
// its keys and its gamepad controls. A click on a cell waits for the next
// key (or pad button or axis) and binds it, Escape cancels; RESET gives the
// defaults back; BACK (or Escape) returns to the options window. Tagged
// "tag_options" like the window, so the menu stays blocked under it.
class controls_page_s : public Behaviour, public language_copy {
public:
    Texture black, row_image, key_image, key_wait_image, button_image;
    TextStyle font, font_shadow, key_font;
    Template options_set;  // the window BACK returns to

    int waiting_row = -1;      // the action whose cell waits for an input, -1 none
    bool waiting_pad = false;  // the gamepad cell waits, not the key cell

    void start() override;
    void update() override;
    void on_gui(Gui& gui) override;

    // Layout, GUI pixels from the screen size.
    Rect key_cell(int row) const;
    Rect pad_cell(int row) const;
    Rect reset_rect() const;
    Rect back_rect() const;

    std::string action_label(control c) const;
    std::string pad_text(control c) const;

private:
    void capture(const InputState& in);
    void click(float gx, float gy);
    void back();
    void draw_row(Gui& gui, int row) const;
    void draw_plate_button(Gui& gui, const Rect& r, const std::string& text) const;
    TextStyle sized(const TextStyle& style, float share_of_h) const;

    int frames_ = 0;
};

}  // namespace sl
