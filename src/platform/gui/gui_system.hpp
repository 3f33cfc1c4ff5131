#pragma once
#include "platform/core/system.hpp"
#include "platform/gui/gui.hpp"

namespace sl {

// Runs the GUI pass: every running behaviour's on_gui, recorded into one Gui.
class GuiSystem : public System {
public:
    void gui_pass(Engine& e) override;
    Gui& gui() { return gui_; }

private:
    Gui gui_;
};

}  // namespace sl
