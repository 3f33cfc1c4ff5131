#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/arg.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/templates.hpp"

namespace sl {

// How the race scripts reach each other through the scene. A missing object
// or script is a content fault: it is logged once per name and the caller
// carries on without it.

void report_missing(std::string_view what);

// The behaviour of type T on the active object of that name, or nullptr.
template <class T>
T* find_script(Scene& scene, std::string_view object_name) {
    Object* o = scene.find(object_name);
    T* script = o ? o->get<T>() : nullptr;
    if (!script) report_missing("script on \"" + std::string(object_name) + "\"");
    return script;
}

// The behaviours of type T on the objects with this tag, in the order found.
template <class T>
std::vector<T*> scripts_with_tag(Scene& scene, std::string_view tag) {
    std::vector<T*> out;
    for (Object* o : scene.find_all_with_tag(tag))
        if (T* script = o->get<T>()) out.push_back(script);
    return out;
}

// Sends a message to the active object of that name.
void send_to(Scene& scene, std::string_view object_name, std::string_view message, const Arg& arg = {});

// A copy of a template; a missing template has been logged by the scene.
Object* create_copy(Scene& scene, const Template& t, Vec3 position, Quat rotation, Object* parent = nullptr);

// A copy of a sound template, played at `volume` and removed after `seconds`.
Object* create_sound(Scene& scene, const Template& t, Vec3 position, Quat rotation, Object* parent, float volume,
                     double seconds);

}  // namespace sl
