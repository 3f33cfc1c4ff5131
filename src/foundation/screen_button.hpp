#pragma once
#include <string>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/gui/gui_types.hpp"
#include "platform/input/input_state.hpp"

namespace sl {

// How a screen button turns touches into actions.
enum class button_kind {
    click,  // press() on a touch that begins in the area or a pointer press on the button
    // press() when a touch begins in the area; pressup() when that touch ends,
    // wherever it is then. A touch that slides on presses nothing; one that
    // ends in the area clears a flag none of the button's touches holds.
    hold,
};

// The clickable element of every screen: hit test, press detection and the
// pressed look. A script derives from it, lays out its rectangle (at
// creation with set_rect(), or every frame in layout()) and gives press().
// update() runs the frame steps in order; each step is a method of its own
// so a variant can reorder or replace one of them.
class screen_button : public Behaviour {
public:
    static constexpr float hover_scale = 1.05f;  // the look under a pointer that is not held

    Texture button_image;
    float touch_x = 0, touch_y = 0;
    float width = 0, height = 0;
    float mask_width = 0, mask_height = 0;
    float x = 0, y = 0;
    float mask_x = 0, mask_y = 0;
    float scale = 1;
    float test_x = 0, test_y = 0, test_width = 0, test_height = 0;
    int time = 0;
    int i = 0;
    float mouse_x = 0, mouse_y = 0;
    int activate = 0;

    // pressed_look false: the button never changes its scale (the race's
    // steering and weapon buttons).
    explicit screen_button(button_kind kind = button_kind::click, bool pressed_look = true);

    // The button's action.
    virtual void press() = 0;
    // The hold kind's release; click buttons have none.
    virtual void pressup() {}

    // Layout, blocking, then the input steps.
    void update() override;
    // Pressed look and picture.
    void on_gui(Gui& gui) override;

    // Frame steps.
    virtual void layout() {}               // buttons that follow the screen size every frame
    void set_rect(float rx, float ry, float rw, float rh);  // the rectangle and its touch area
    void block_on(std::string tag);        // a scene object with this tag stops the button
    bool blocked() const;
    bool past_start_up() const;            // the start-up frames are over: input counts
    void handle_input();                   // start-up delay, pointer, latch, touch and pointer paths
    bool count_start_up();                 // false while input is still held off
    void read_pointer();
    void latch_touch();
    void touch_path();                     // each touch in turn: touch_x, touch_y, then on_touch()
    virtual void on_touch(const Touch& t); // the kind's rule for one touch
    virtual void pointer_path();

    // The two touch rules.
    void click_touch(const Touch& t);  // in the area: look, log line; press() when it begins
    void hold_touch(const Touch& t);   // press() when it begins in the area, pressup() when it ends

    // Tests and actions the steps share.
    bool in_touch_area(float gx, float gy) const;
    bool pointer_over() const;  // the last read pointer over the drawn rectangle
    void touched();             // a touch lies in the area: look and log line
    void fire();                // press(), at most once per frame
    void apply_pressed_look(Gui& gui) const;
    void draw_button(Gui& gui) const;
    Rect rect() const { return Rect{x, y, width, height}; }

    button_kind kind() const { return kind_; }
    bool shows_press() const { return pressed_look_; }
    bool hover_shown() const { return scale == hover_scale; }
    // Touches (by id) that began on a hold button and are still down.
    const std::vector<int>& holding_touches() const { return holding_; }

private:
    const InputState& input() const;  // of the engine running this button's scene
    void release_touch(int id, bool inside);
    void forget_lost_touches();
    void hover_look();

    button_kind kind_;
    bool pressed_look_;
    std::vector<std::string> blocking_tags_;
    std::vector<int> holding_;
    long long pressed_frame_ = -1;
};

}  // namespace sl
