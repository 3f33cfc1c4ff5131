#pragma once
#include "foundation/screen_button.hpp"
#include "race/held_flags.hpp"

namespace sl {

// A race control button on the shared screen button's hold mode: a touch that
// begins on it holds the control until that touch ends, wherever it ends.
// A primary mouse press that begins on it acts as such a touch.
class hold_button : public screen_button {
public:
    float one_pix = 0;

    struct options {
        control target;
        bool pressed_look = false;  // 1.1 touched, 1.05 hovered
        bool blocked_by_message = false;
        bool logs_flag = false;  // writes the flag's new value on each change
        bool follows_screen = true;  // the rectangle is recomputed every frame
    };
    explicit hold_button(options o);

    void start() override;
    void layout() override;
    void update() override;
    void press() override;
    void pressup() override;
    void pointer_path() override;
    void on_gui(Gui& gui) override;  // the button's picture, faded with the on-screen controls

    // The rectangle from the screen size.
    virtual void place() = 0;

    // The small square buttons along the top: 0.1 H wide, `slots` margins
    // of 0.1 H beyond the first.
    void place_in_top_bar(float slots);
    // The steering buttons at the bottom left, 0.2 H square; column 0 or 1.
    void place_in_steering_row(int column);

    // The pressed look about the centre, then the picture in the rectangle,
    // faded with the on-screen controls.
    void draw_picture(Gui& gui, const Texture& picture) const;
    // The tint's alpha times the on-screen controls' visibility.
    static void fade(Gui& gui);

    control target() const { return target_; }
    bool held_by_mouse() const { return mouse_holding_; }

private:
    void set_flag(bool on);
    void release_when_nothing_holds();

    control target_;
    bool logs_flag_;
    bool blocked_by_message_;
    bool follows_screen_;
    bool mouse_holding_ = false;
};

}  // namespace sl
