#pragma once
#include "foundation/language_copy.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

// The ending picture of the final scene, in the player's language.
class final_back_s : public Behaviour, public language_copy {
public:
    Texture back, back_rus;

    void start() override { read_language(); }
    void on_gui(Gui& gui) override;
};

}  // namespace sl
