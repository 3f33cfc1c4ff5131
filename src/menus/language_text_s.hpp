/*
 * A drawn text with its own copy of the language, looked after on the fixed step and used at draw
 * time.
 */
#pragma once
#include "foundation/language_copy.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

// The "Language:" label over the language badges.
class language_text_s : public Behaviour, public language_copy {
public:
    TextStyle font;
    float font_size = 800;

    void fixed_update() override { read_language_once(); }
    void on_gui(Gui& gui) override;
    const MessageTable& messages() const override;

    // Built on each call and not stored, so it cannot lag behind the language copy.
    std::string label() const { return pick<std::string>("Language:", "语言:"); }
};

}  // namespace sl
