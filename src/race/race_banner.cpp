/*
 * Forwards a banner text to the HUD, reporting a problem only when none exists.
 */
#include "race/race_banner.hpp"

#include <algorithm>

#include "foundation/scene_helpers.hpp"
#include "platform/core/object.hpp"

namespace sl {

void show_banner(Scene& scene, const std::string& text) {
    if (Object* gui = scene.find("gui")) {
        gui->send("set_fast_text", text);
        return;
    }
    const auto& objects = scene.objects();
    // The full object list still holds a HUD that find() passed over.
    const bool hidden = std::any_of(objects.begin(), objects.end(), [](const auto& o) { return o->name() == "gui"; });
    if (!hidden) report_missing("object \"gui\" for \"set_fast_text\"");
}

}  // namespace sl
