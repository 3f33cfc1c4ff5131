#include "race/desktop_controls_s.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "race/control_bindings.hpp"

namespace sl {

void desktop_controls_s::update() {
    const auto held = device_controls(scene().engine().input);
    for (int c = 0; c < control_count; ++c) held_flags::set(input_source::device, static_cast<control>(c), held[c]);
}

void desktop_controls_s::on_destroy() { held_flags::clear(input_source::device); }

}  // namespace sl
