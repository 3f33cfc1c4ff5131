/*
 * Keeps the stored percent in step with the 0..1 slider value and lets the player hear the level
 * while dragging.
 */
#include "audio/sound_slider_s.hpp"

#include "foundation/clamped_read.hpp"
#include "foundation/scene_helpers.hpp"
#include "platform/store/profile_store.hpp"

namespace sl {
namespace {
constexpr double sample_seconds = 2;
}  // namespace

float sound_slider_s::stored_value() const { return clamped_float("sound_value", 0, 100) / 100; }

void sound_slider_s::store_before_layout() { profile().set_float("sound_value", value * 100); }

void sound_slider_s::while_dragging() {
    if (++rel <= 9) return;
    rel = 0;
    // If no sample was created, my_sound_change keeps the earlier one.
    if (Object* sample = create_sound(scene(), sound_change, Vec3(0), Quat(1, 0, 0, 0), nullptr, value, sample_seconds))
        my_sound_change = sample;
}

}  // namespace sl
