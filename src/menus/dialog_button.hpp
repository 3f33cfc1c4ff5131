#pragma once
#include <string>

#include "foundation/screen_button.hpp"
#include "platform/core/handle.hpp"

namespace sl {

class Object;

// A button of the message dialog: an a x a square (a = H/10) placed about
// the screen centre; a press sends its answer to the dialog (`my_base`) and
// starts the game time again. No blocking rule: the dialog is on top.
class dialog_button : public screen_button {
public:
    ObjRef my_base;

    void start() override { layout(); }
    void layout() override;
    void press() override;
    void on_gui(Gui& gui) override;
    const MessageTable& messages() const override;

    void set_base(Object* base) { my_base = base; }

    // The square's side for the current screen, in whole pixels.
    int side() const;

protected:
    // Where the square goes for W x H and side a; what it answers; what it shows.
    virtual void place(int w, int h, int a) = 0;
    virtual const char* answer() const = 0;
    virtual const Texture& picture() const { return button_image; }
};

}  // namespace sl
