/*
 * Turns the first "up" message into an explosion, a sound and the removal of the barrel. The
 * volume is read from the profile at the start and again on "change_volume".
 */
#include "race/barrel_s.hpp"

#include "foundation/scene_helpers.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/store/profile_store.hpp"

namespace sl {
namespace {
constexpr double effect_seconds = 1;
}  // namespace

const MessageTable& barrel_s::messages() const {
    static const MessageTable table{
        {"up", &barrel_s::up},
        {"change_volume", &barrel_s::change_volume},
    };
    return table;
}

void barrel_s::start() {
    // The autopilot tells barrels from other ray hits by this exact name.
    object().set_name("barrel");
    change_volume();
}

// A stored 80 becomes 0.8.
void barrel_s::change_volume() { sound_value = profile().get_float("sound_value") / 100; }

void barrel_s::up(float v) {
    // Later calls stop here, so one barrel gives one blast.
    if (start_flag != 0) return;
    start_flag = 1;
    speed = v;
    Scene& s = scene();
    const Vec3 at = transform().position();
    if (Object* blast = create_copy(s, exp, at, Quat(1, 0, 0, 0))) s.destroy(*blast, effect_seconds);
    s.destroy(object());
    my_sound_barrel = create_sound(s, sound_barrel, at, Quat(1, 0, 0, 0), nullptr, sound_value, effect_seconds);
}

}  // namespace sl
