#pragma once
#include <array>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

namespace sl {

class Collider;
class RigidBody;
class Transform;

// What the player's car and the opponents share on their way round the
// track: the rotation object that lags behind the heading, the triggers
// stayed in since the last fixed step, the points found by index, and the
// put-back at rest.

// The rotation object follows the car: it stands at the car's position and
// turns from its own rotation toward the car's by `factor` (the blend clamps
// it to 0..1), keeping only the yaw.
void ease_rotation_object(Transform& rot_obj, const Transform& car, float factor);

// The distinct triggers a car stayed in since its last fixed step.
using trigger_list = std::array<Ref<Collider>, 10>;
// Adds `c` unless it is listed already or the list is full; true when it
// was listed already.
bool remember_trigger(trigger_list& list, int& count, Collider& c);
bool holds_trigger(const trigger_list& list, const Ref<Collider>& c);
void forget_triggers(trigger_list& list, int& count);

// For each index 0 .. count - 1, the script of type T (from `objects`) whose
// `index` field equals it, or nullptr when none does; the first one found wins.
template <class T>
std::vector<T*> scripts_by_index(const std::vector<Object*>& objects, int count) {
    std::vector<T*> out(static_cast<std::size_t>(count > 0 ? count : 0), nullptr);
    for (Object* o : objects) {
        T* script = o->get<T>();
        if (!script || script->index < 0 || script->index >= count) continue;
        T*& slot = out[static_cast<std::size_t>(script->index)];
        if (!slot) slot = script;
    }
    return out;
}

// Puts a car back at `position` and brings it to rest (a fall's velocity must
// not carry it through the road).
void put_back(Transform& car, RigidBody* body, Vec3 position);

}  // namespace sl
