#pragma once
#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/templates.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

// The race banner on "gui": "set_fast_text" slides a short text in from the
// left edge, holds it and slides it out again, 399 steps in all, with a
// swoosh at most once per 10 steps. A new banner takes over at once from
// wherever the one showing is.
class fast_message_s : public Behaviour {
public:
    static constexpr int hidden_from = 400;  // `rel` from here on: nothing shown

    Texture image;
    TextStyle font;
    Template sound_fast_message;
    float x = 0, y = 0, width = 0, height = 0;
    std::string text;
    int rel = 0;
    float font_size = 0;
    float sound_value = 0;
    int message_rel = 0;
    ObjRef my_sound_fast_message;

    void start() override;
    void fixed_update() override;
    void on_gui(Gui& gui) override;
    const MessageTable& messages() const override;

    void set_fast_text(std::string value);
    void refresh_volume();
    bool showing() const { return rel < hidden_from; }

private:
    void layout();
};

}  // namespace sl
