/*
 * Sets up a control point of the track: it settles its index, lays lane parts in a line between
 * the two ray markers and hides the markers. The index has to be settled first, because
 * lay_parts() sends it to each part.
 */
#include "race/control_point_s.hpp"

#include <cmath>
#include <string>

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace sl {
namespace {
void hide_renderers(const ObjRef& o) {
    if (!o) return;
    for (MeshRenderer* r : o->get_all<MeshRenderer>()) r->enabled = false;
}
}  // namespace

// The first 14 characters are not checked. A 16-character name ending in "12" gives 12 with 20
// points and -1 with 10; at most three digits are read, so the value cannot overflow.
int control_point_s::index_from_name(const std::string& name, int points) {
    if (name.size() < 15 || name.size() > 17) return -1;
    const std::string tail = name.substr(14);
    int value = 0;
    for (char c : tail) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value < points ? value : -1;
}

void control_point_s::start() {
    if (get_index_from_name) take_index_from_name();
    lay_parts();
    hide_markers();
}

void control_point_s::take_index_from_name() {
    const int points = static_cast<int>(scene().find_all_with_tag("tag_control_point").size());
    const int from_name = index_from_name(object().name(), points);
    if (from_name >= 0) {
        index = from_name;
        return;
    }
    Log::error("control point \"" + object().name() + "\": the name gives no index below " + std::to_string(points) +
               ", keeping index " + std::to_string(index));
}

void control_point_s::lay_parts() {
    if (!ray_start || !ray_end) {
        Log::error("control point \"" + object().name() + "\": ray_start and ray_end must be set");
        return;
    }
    const Vec3 a = ray_start->transform.position(), b = ray_end->transform.position();
    angle = std::atan2(b.z - a.z, b.x - a.x);
    dist = std::hypot(b.x - a.x, b.z - a.z);
    pos_x = a.x;
    pos_z = a.z;
    const float height = transform().position().y;
    Object* parent = object().parent();
    for (i = 0; i < parts; ++i) {
        // Quarter steps fit five parts: a dist of 8 puts them at 0, 2, 4, 6 and 8, so the first
        // and last share the markers' x and z. The 0.25 has to change along with parts.
        const float along = dist * static_cast<float>(i) * 0.25f;
        const Vec3 at(pos_x + std::cos(angle) * along, height, pos_z + std::sin(angle) * along);
        Object* part = scene().instantiate(control_point_part, at, Quat(1, 0, 0, 0));
        if (!part) return;
        obj = ObjRef(part);
        part->send("set_index", index);
        part->send("set_turn", turn);
        part->set_tag("tag_control_point" + std::to_string(i + 1));
        part->send("set_base", ObjRef(object()));
        // The parts become siblings of the control point, not children, so its spinning does not
        // turn them.
        part->transform.set_parent(parent ? &parent->transform : nullptr);
    }
}

void control_point_s::hide_markers() {
    hide_renderers(arrow);
    hide_renderers(ray_start);
    hide_renderers(ray_end);
}

void control_point_s::fixed_update() {
    // Only a point being checked spins; any other leaves the step for good
    // (the base hook marks it idle).
    if (point_verefy != 1) return Behaviour::fixed_update();
    transform().rotate(Vec3(0, 10, 0));
}

}  // namespace sl
