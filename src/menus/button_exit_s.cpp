/*
 * Pressing the button asks the engine to quit with code 0.
 */
#include "menus/button_exit_s.hpp"

#include "platform/core/engine.hpp"

namespace sl {

void button_exit_s::press() { scene().engine().quit(0); }

}  // namespace sl
