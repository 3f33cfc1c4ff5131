/*
 * Ties the option slider to the stored screen size. The base start runs first, then the size list
 * is filled in; outside "scene_base" the object is destroyed last, after that setup has already
 * run.
 */
#include "audio/resoluton_slider_s.hpp"

#include "foundation/resolution_list.hpp"
#include "platform/core/scene.hpp"
#include "platform/store/profile_store.hpp"

namespace sl {

void resoluton_slider_s::start() {
    option_slider::start();
    scr_text = screen_size_list();
    if (scene().name() != "scene_base") scene().destroy(object());
}

std::string resoluton_slider_s::label() const {
    return pick<std::string>("RESOLUTION:", "分辨率:") + resolution_text(value);
}

float resoluton_slider_s::stored_value() const { return stored_resolution(); }

void resoluton_slider_s::store_after_value() { profile().set_float("resolution", value); }

void resoluton_slider_s::while_dragging() {
    if (++rel > 9) rel = 0;
}

}  // namespace sl
