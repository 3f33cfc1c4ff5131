/*
 * Gives scripts one way to message objects by name and to copy templates. Failed lookups end in
 * report_missing() instead of stopping the caller, while the copy functions answer an empty
 * template with nullptr, which callers must check.
 */
#include "foundation/scene_helpers.hpp"

#include <set>

#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"

namespace sl {

// The transparent comparator lets contains() take the string_view without building a string on
// repeated reports.
void report_missing(std::string_view what) {
    static std::set<std::string, std::less<>> reported;
    if (reported.contains(what)) return;
    reported.emplace(what);
    Log::error("race scene has no " + std::string(what));
}

void send_to(Scene& scene, std::string_view object_name, std::string_view message, const Arg& arg) {
    if (Object* o = scene.find(object_name)) {
        o->send(message, arg);
        return;
    }
    report_missing("object \"" + std::string(object_name) + "\" for \"" + std::string(message) + "\"");
}

Object* create_copy(Scene& scene, const Template& t, Vec3 position, Quat rotation, Object* parent) {
    if (t.empty()) return nullptr;
    return scene.instantiate(t, position, rotation, parent);
}

Object* create_sound(Scene& scene, const Template& t, Vec3 position, Quat rotation, Object* parent, float volume,
                     double seconds) {
    Object* copy = create_copy(scene, t, position, rotation, parent);
    if (!copy) return nullptr;
    for (AudioSource* source : copy->get_in_children<AudioSource>()) source->set_volume(volume);
    // The removal is set at creation, so a caller must not keep the returned pointer beyond
    // `seconds`.
    scene.destroy(*copy, seconds);
    return copy;
}

}  // namespace sl
