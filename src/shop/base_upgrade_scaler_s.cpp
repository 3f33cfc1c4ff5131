/*
 * Shows an item background that layout keys can tune, while presses step a bar index round from
 * the last picture to 0.
 */
#include "shop/base_upgrade_scaler_s.hpp"

#include "foundation/layout_tuning.hpp"
#include "foundation/owned_car.hpp"
#include "foundation/screen_size.hpp"
#include "platform/gui/gui.hpp"

namespace sl {

void base_upgrade_scaler_s::start() {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    set_rect(0.136f * w, 0.076f * h, 0.19f * h, 0.19f * h);
}

void base_upgrade_scaler_s::update() {
    // Sixteen steps span 0 to 1, so index 8 gives 0.5. This runs before the input, so a press
    // handled below reaches value on the next update.
    value = curr_scale * 0.0625f;
    handle_input();
    tune_layout(*this);
}

void base_upgrade_scaler_s::press() {
    curr_scale += 1;
    if (curr_scale > last_bar_picture) curr_scale = 0;
}

void base_upgrade_scaler_s::on_gui(Gui& gui) { gui.draw_texture(tuning_rect(*this), image_on_back); }

}  // namespace sl
