#pragma once
#include "foundation/language_copy.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

// The event list's two panels at the right edge: the money on top, the
// total score of every event's best run at the bottom; both slide in.
class back_missions_s : public Behaviour, public language_copy {
public:
    Texture text_back, text_back_upper;
    TextStyle font, font2;
    float money = 0;
    float score = 0;
    float font_size = 0, font_size2 = 0;
    float add_slide = 0;
    float back_x = 0, back_y = 0, back_width = 0, back_height = 0;
    float back_x2 = 0, back_y2 = 0, back_width2 = 0, back_height2 = 0;
    float back_xB = 0, back_yB = 0, back_widthB = 0, back_heightB = 0;
    float back_x2B = 0, back_y2B = 0, back_width2B = 0, back_height2B = 0;

    void start() override;
    void fixed_update() override;
    void on_gui(Gui& gui) override;
    const MessageTable& messages() const override;

    void update_money();

    // The sum of the scores under score_for_event0..29; a text that is
    // "NOTHING" or no whole number counts nothing.
    static long long total_score();

private:
    void draw_panel(Gui& gui, const Rect& back, const Rect& tab, const std::string& value, const char* title,
                    const TextStyle& style) const;
};

}  // namespace sl
