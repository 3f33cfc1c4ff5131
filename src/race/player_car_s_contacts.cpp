// What the player's car does when it touches something: wall push-off,
// sparks, contact damage, barrels and the slow-down against obstacles; the
// ramp check ends every contact.
#include "foundation/scene_helpers.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "race/car_course.hpp"
#include "race/player_car_s.hpp"

namespace sl {
namespace {
// Turns lasting contacts into changes of speed, sideways drift, health and effects. Anything but
// the road goes through the push-off and sparks to contact_by_kind, which chooses by the body's
// tag first and by name after that; the ramp check then runs even when contact_by_kind returned
// early. damage_rel and start_sound_collision are step counters cleared here and advanced by
// damage_counters and driving, which spaces out damage and sounds while a touch lasts.
constexpr std::size_t max_sparks = 14;  // more alive than this and no new ones
constexpr int contact_damage_wait = 4;  // racing steps between two contact damages

// A contact without an object matches no name below, so it counts as a plain obstacle unless its
// body is an opponent's.
const std::string& name_of(const Collision& c) {
    static const std::string none;
    return c.object ? c.object->name() : none;
}
}  // namespace

void player_car_s::on_collision_stay(const Collision& c) {
    if (name_of(c) != "road") {
        // Pushed off a wall beside the car; the probe on the left wins.
        if (ray_left) side_speed = -speed / 3;
        // Coming last, this one stands when both probes hit. Driving fades the drift by a tenth a
        // step: speed 0.6 gives 0.2, then 0.18.
        if (ray_right) side_speed = speed / 3;
        down_sprint = 0;
        if (speed > 0.1f && !c.contacts.empty() &&
            scene().find_all_with_tag("tag_clash_flare").size() <= max_sparks) {
            if (Object* spark = create_copy(scene(), flare, c.contacts.front().point - Vec3(0, 0.5f, 0),
                                            Quat(1, 0, 0, 0)))
                scene().destroy(*spark, 0.2);
        }
        contact_by_kind(c);
    }
    ramp_check(c);
}

void player_car_s::contact_by_kind(const Collision& c) {
    const bool hard = speed > 0.1f && damage_rel >= contact_damage_wait;
    const std::string& name = name_of(c);
    if (c.body_object && c.body_object->tag() == "tag_enemy") {
        if (hard) {
            contact_damage(hp_down_coll * 0.5f);
            quake(Vec3(0.01f, 0.01f, 20));
        }
    } else if (name == "barrel") {
        quake(Vec3(0.1f, 0.01f, 20));
        // Charged on every call, with no wait between hits: at armor 1.5 each one takes 0.1.
        hp -= 0.15f / armor;
        c.object->send("up", speed);
        if (speed > 0.3f) {
            speed -= 0.01f / hydraulics;
            if (speed < 0) {
                speed = 0;
                return;
            }
        }
        // Tested afresh, because hard was worked out before the loss of speed above.
        if (speed > 0.1f && damage_rel >= contact_damage_wait) {
            contact_damage(hp_down_coll);
            quake(Vec3(0.01f, 0.01f, 20));
        }
    } else if (name != "tramplin") {
        if (hard) contact_damage(hp_down_coll * 0.5f);
        if (ray_back) {
            // An obstacle ahead: a head-on hit.
            quake_force(Vec3(speed, 0.01f, 20));
            if (speed > 0.4f && start_sound_collision >= 100) collision_sound();
            if (speed > 0.1f) {
                speed -= 0.1f;
                if (speed < 0) {
                    speed = 0;
                    return;
                }
            }
        } else {
            // A glancing contact.
            if (speed > 0.4f) {
                speed -= 0.2f / hydraulics;
                if (speed < 0) {
                    speed = 0;
                    return;
                }
            }
            // Tested after the slow-down: with hydraulics 1, speed 0.65 drops to 0.45 and sounds,
            // while 0.55 drops to 0.35 and stays silent.
            if (speed > 0.4f && start_sound_collision >= 21) collision_sound();
        }
    }
    if (speed > 0.2f) quake(Vec3(0.1f, 0.01f, 40));
}

// The loss comes off in full, without armor, and the wait for the next one restarts.
void player_car_s::contact_damage(float loss) {
    hp -= loss;
    damage_rel = 0;
    ++contact_hits;
}

void player_car_s::collision_sound() {
    start_sound_collision = 0;
    my_sound_collision = create_sound(scene(), sound_collision, transform().position(), transform().rotation(),
                                      nullptr, sound_value, 3);
}

void player_car_s::on_trigger_stay(Collider& c) {
    if (c.object().name() == "finish") coll_with_finish = 1;
    in_array = remember_trigger(all_trigger, trigger_count, c) ? 1 : 0;
}

}  // namespace sl
