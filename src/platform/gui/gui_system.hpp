#pragma once
#include "platform/core/system.hpp"
#include "platform/gui/gui.hpp"

namespace sl {

// Runs the GUI pass: every running behaviour's on_gui, recorded into one Gui.
class GuiSystem : public System {
public:
    void gui_pass(Engine& e) override;
    Gui& gui() { return gui_; }

    // Off, the pass records nothing and calls no on_gui: for a run that
    // nobody looks at, as long as no picture is asked for.
    bool recording = true;

private:
    Gui gui_;
};

}  // namespace sl
