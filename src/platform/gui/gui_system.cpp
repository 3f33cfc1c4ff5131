/*
 * Records the on_gui calls of the running behaviours, resetting the draw state before each so none
 * inherits another's matrix.
 */
#include "platform/gui/gui_system.hpp"

#include "platform/core/behaviour.hpp"
#include "platform/core/engine.hpp"

namespace sl {

void GuiSystem::gui_pass(Engine& e) {
    if (!recording) return;
    gui_.begin_frame(e.screen.width, e.screen.height);
    e.scene().each_running(Behaviour::hook_on_gui, [this](Behaviour& b) {
        gui_.begin_script();
        b.on_gui(gui_);
    });
}

}  // namespace sl
