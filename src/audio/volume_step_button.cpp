/*
 * Steps a stored percent and plays a sample at the new level. start() loads the value under key(),
 * press() changes and stores it, and label() shows it.
 */
#include "audio/volume_step_button.hpp"

#include <cmath>

#include "foundation/clamped_read.hpp"
#include "foundation/scene_helpers.hpp"
#include "foundation/screen_size.hpp"
#include "platform/store/profile_store.hpp"

namespace sl {
namespace {
constexpr float step_percent = 10;
constexpr double sample_seconds = 2;
}  // namespace

void volume_step_button::start() {
    read_language();
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    const float bw = w * 0.2640002f;
    set_rect(w / 2 - bw / 2, h * 0.2940002f, bw, h * 0.07799998f);
    size = 2000;
    plate_alpha = alpha;
    value = clamped_float(key(), 0, 100);
}

void volume_step_button::press() {
    value += step_percent;
    // 90 goes to 100 and plays the sample; 100 goes to 110 and wraps to 0, which plays none.
    if (value > 100) {
        value = 0;
    } else if (Object* sample = create_sound(scene(), sound_change, Vec3(0), Quat(1, 0, 0, 0), nullptr, value / 100,
                                             sample_seconds)) {
        my_sound_change = sample;
    }
    profile().set_float(key(), value);
    // Called after the store, so an override that reads the profile finds the new value.
    changed();
}

std::string volume_step_button::label() const {
    const std::string head = std::string(name()) + ": ";
    if (value == 0) return head + "OFF";
    return head + std::to_string(static_cast<long>(std::lround(value))) + "%";
}

}  // namespace sl
