#pragma once
#include <string>

#include "foundation/language_copy.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

// The options window's dimmed backdrop over the whole screen, with the
// music credits line.
class options_set_s : public Behaviour, public language_copy {
public:
    Texture black;
    TextStyle font;

    void start() override { read_language(); }
    void on_gui(Gui& gui) override;

    std::string credits() const;
};

}  // namespace sl
