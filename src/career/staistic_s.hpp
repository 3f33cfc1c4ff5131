#pragma once
#include <string>

#include "foundation/language_copy.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

// The player's career totals over the whole screen. A click, a touch,
// Return or Escape goes back to the main menu.
class staistic_s : public Behaviour, public language_copy {
public:
    int gc_death = 0, gc_enemy_death = 0, gc_money = 0, gc_lose = 0, gc_win = 0;
    TextStyle font, font2;  // text, shadow
    float font_size = 0;

    void start() override;
    void update() override;
    void on_gui(Gui& gui) override;

    std::string statistics_text() const;

private:
    bool back_pressed() const;
    int time_ = 0;  // frames since creation, up to the start-up delay
};

}  // namespace sl
