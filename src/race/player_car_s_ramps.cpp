// Ramps and barrels of the player's car: the ramp boost at the end of every
// contact, and the barrel set laid out again after each lap.
#include "foundation/scene_helpers.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/collision.hpp"
#include "race/player_car_s.hpp"
#include "race/race_standings.hpp"
#include "race/tramplin_s.hpp"

namespace sl {
namespace {
constexpr float ramp_boost = 1.5f;
constexpr int barrels_again_at = 3;  // counter value at which the fresh set stands
}  // namespace

void player_car_s::ramp_check(const Collision& c) {
    if (!c.object || c.object->name() != "tramplin") {
        allow_tramplin = 1;
        return;
    }
    if (allow_tramplin != 1) return;
    allow_tramplin = 0;
    Object* ramp = c.object->parent();
    tramplin_s = ramp ? ramp->get<sl::tramplin_s>() : nullptr;
    if (!tramplin_s) {
        report_missing("ramp script on the parent of a \"tramplin\" collider: that ramp gives no boost");
        return;
    }
    if (tramplin_s->allow_jump == 1) {
        tramplin_s->allow_jump = 0;
        speed *= ramp_boost;
    }
}

void player_car_s::remove_barrels() {
    if (barrels_set.empty() || !gui_s || gui_s->curr_lap == 0) return;
    Scene& s = scene();
    if (Object* set = s.find_with_tag("tag_barrel_set")) s.destroy(*set);
    create_barrels = 1;
}

void player_car_s::barrels_step() {
    if (create_barrels < 1) return;
    if (++create_barrels < barrels_again_at) return;
    create_barrels = 0;
    // The set's barrels carry their places on the track: the copy stands at
    // the template's own origin.
    my_barrels_set = create_copy(scene(), barrels_set, Vec3(0), Quat(1, 0, 0, 0));
}

}  // namespace sl
