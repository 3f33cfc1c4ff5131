/*
 * Writes the result of device_controls into the device layer every frame, releases included, as
 * each control is set whether held or not. One held control, even a shop one, counts as driving
 * for the on-screen fade.
 */
#include "race/desktop_controls_s.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "race/control_bindings.hpp"
#include "race/onscreen_controls.hpp"

namespace sl {

void desktop_controls_s::start() { onscreen_controls::reset(); }

void desktop_controls_s::update() {
    const Engine& e = scene().engine();
    const auto held = device_controls(e.input);
    bool driving = false;
    for (int c = 0; c < control_count; ++c) {
        held_flags::set(input_source::device, static_cast<control>(c), held[c]);
        driving = driving || held[c];
    }
    onscreen_controls::observe(e.input, driving, e.time.frame_delta);
}

void desktop_controls_s::on_destroy() { held_flags::clear(input_source::device); }

}  // namespace sl
