#pragma once
#include "platform/core/behaviour.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

// Shows the debug key help over the whole screen.
class debug_info_s : public Behaviour {
public:
    TextStyle font;
    void on_gui(Gui& gui) override;
};

}  // namespace sl
