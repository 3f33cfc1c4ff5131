// The race camera: the chase rig behind the car, the bonnet view, the view
// toggle and the rig watching the wreck.
#include <algorithm>

#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/collider.hpp"
#include "platform/store/profile_store.hpp"
#include "race/held_flags.hpp"
#include "race/player_car_s.hpp"

namespace sl {
namespace {
constexpr float rig_ease = 0.05f;
constexpr float rig_pitch = 10;
constexpr float rest_distance = 6;
constexpr float brake_close_in = 2;

// The occlusion ray ignores cars: opponents and the player's own parts.
bool occludes(const RayHit& hit) {
    if (!hit || !hit.object) return false;
    const Object* parent = hit.object->parent();
    return parent && parent->tag() != "tag_enemy" && parent->name() != "player_car";
}
}  // namespace

void player_car_s::camera_step(const held_controls& held) {
    if (!my_camera) return;
    Transform& rig = my_camera->transform;
    const Transform& car = transform();
    if (destroy_time == 1) {
        rig.set_position(rig.position() + Vec3(0, 0.1f, 0));
        if (end_s) {
            rot = rot::look_rotation(end_s->transform().position() - rig.position());
            rig.set_rotation(rot::slerp(rig.rotation(), rot, rig_ease));
        }
        return;
    }
    rig.set_position(car.position());
    rot = rot::euler(rig_pitch, rot::yaw_of(car.rotation()), q / 5 * speed);
    rig.set_rotation(rot::slerp(rig.rotation(), rot, rig_ease));

    if (add_cam_speed < speed * 0.5f) add_cam_speed += 0.01f;
    if (add_cam_speed > speed * 0.5f) add_cam_speed -= 0.01f;
    dist_from_car = add_cam_speed * 2 + rest_distance - slow_speed;
    if (held[control::reverse] && speed > 0) {
        if (slow_speed < brake_close_in) slow_speed += 0.03f;
    } else if (slow_speed > 0) {
        slow_speed -= 0.03f;
    }
    rig.translate(Vec3(0, 0, -dist_from_car));

    const Vec3 to_rig = rig.position() - car.position();
    camera_ray = my_ray(car.position(), glm::normalize(to_rig), glm::length(to_rig));
    if (occludes(camera_ray)) {
        rig.set_position(car.position());
        curr_dist_cam = glm::distance(car.position(), camera_ray.point);
        rig.translate(Vec3(0, 0, -curr_dist_cam));
    }
    rig.set_position(rig.position() + Vec3(0, cam_up + 1, 0));
    if (camera_view == 1) {
        // Bonnet view: over the car, with its exact rotation.
        rig.set_position(car.position() + Vec3(0, 2, 0));
        rig.set_rotation(car.rotation());
    }
}

void player_car_s::camera_button(const held_controls& held) {
    // One toggle per press, however many frames the button stays held.
    const bool pressed = held[control::camera] && !camera_button_was_held_;
    camera_button_was_held_ = held[control::camera];
    if (!pressed || scene().any_with_tag("tag_options")) return;
    ProfileStore& p = profile();
    camera_view = p.get_int("camera_view") != 0 ? 0 : 1;
    p.set_int("camera_view", camera_view);
}

}  // namespace sl
