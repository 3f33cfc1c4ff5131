#include "foundation/base_button.hpp"

#include "foundation/layout_tuning.hpp"
#include "foundation/screen_size.hpp"
#include "platform/core/log.hpp"
#include "platform/gui/gui.hpp"

namespace sl {

base_button::base_button() { button_image = Texture("ui/button_base"); }

void base_button::start() {
    const int w = screen_width(*this), h = screen_height(*this);
    // Centred with the size the scene gave it, then sized to the screen.
    const float cx = static_cast<float>(w / 2) - 0.5f * width;
    const float cy = static_cast<float>(h / 2) - 0.5f * height;
    set_rect(cx, cy, static_cast<float>(w / 5), static_cast<float>(h / 8));
}

void base_button::update() {
    handle_input();  // never blocked
    tune_layout(*this);
}

void base_button::on_gui(Gui& gui) { gui.draw_texture(tuning_rect(*this), button_image); }

void base_button::press() { Log::info("!!!!!!!!!!!!!!!!!!"); }

}  // namespace sl
