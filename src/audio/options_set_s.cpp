/*
 * Draws the backdrop first and the credits after it, so the picture does not cover the text. Both
 * get the full screen rectangle, so the font's alignment decides where the text sits.
 */
#include "audio/options_set_s.hpp"

#include "foundation/screen_size.hpp"
#include "platform/gui/gui.hpp"

namespace sl {

std::string options_set_s::credits() const {
    return pick<std::string>("Music: Scrapline's own tunes, synthesised note by note as the game starts",
                             "音乐：Scrapline 原创曲目，游戏启动时逐音合成");
}

void options_set_s::on_gui(Gui& gui) {
    const Rect screen{0, 0, static_cast<float>(screen_width(*this)), static_cast<float>(screen_height(*this))};
    gui.depth = -1000;
    gui.color = Color{1, 1, 1, 0.8f};
    gui.draw_texture(screen, black);
    gui.label(screen, credits(), font);
}

}  // namespace sl
