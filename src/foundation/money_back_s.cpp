/*
 * Draws the player's money on a badge in the top right corner: start() reads the amount, update()
 * places the badge from the screen size, and on_gui() draws into that rectangle.
 */
#include "foundation/money_back_s.hpp"

#include <algorithm>

#include "foundation/money_text.hpp"
#include "foundation/screen_size.hpp"
#include "foundation/text_size.hpp"
#include "platform/gui/gui.hpp"
#include "platform/store/profile_store.hpp"

namespace sl {

void money_back_s::start() {
    size = 1000;
    money = static_cast<float>(profile().get_int("money"));
}

void money_back_s::update() {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    // At 1600 x 900: height 90, width 261, x = 1600 - 261 - 58 = 1281 and y = -21.6, so the
    // badge's top edge lies above the screen.
    height = h * 0.1f;
    width = 2.9f * height;
    x = w - width - width / 4.5f;
    y = -h * 0.024f;
}

void money_back_s::on_gui(Gui& gui) {
    gui.color = Color{1, 1, 0.8f, 1};
    const Rect badge{x, y, width, height};
    gui.draw_texture(badge, button_image);
    scale_text(gui, static_cast<float>(screen_height(*this)), size, x + width / 2, y + height / 2.3f);
    // Clamped before the cast, because converting a float outside int's range is undefined; 2.0e9
    // still fits.
    const std::string text = convert_to_money(static_cast<int>(std::clamp(money, -2.0e9f, 2.0e9f)));
    gui.label(Rect{x + 5, y + 4, width, height}, text, font_shadow);
    gui.label(badge, text, font);
}

}  // namespace sl
