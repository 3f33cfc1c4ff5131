/*
 * Removes the tagged window before creating the page, which carries the same tag; the destroyed()
 * check keeps a second press from creating another page.
 */
#include "audio/button_controls_s.hpp"

#include "foundation/scene_helpers.hpp"
#include "platform/core/scene.hpp"

namespace sl {

void button_controls_s::start() {
    read_language();
    layout();
}

void button_controls_s::press() {
    Scene& s = scene();
    if (object().destroyed()) return;
    for (Object* o : s.find_all_with_tag("tag_options")) s.destroy(*o);
    create_copy(s, controls_page, Vec3(0), Quat(1, 0, 0, 0));
}

}  // namespace sl
