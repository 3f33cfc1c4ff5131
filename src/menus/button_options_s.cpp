/*
 * Opens a window from a template, using the scene's tags as the only record that one is open.
 */
#include "menus/button_options_s.hpp"

#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"

namespace sl {

void button_options_s::press() {
    Scene& s = scene();
    if (s.any_with_tag("tag_options")) return;
    if (options_set.empty() || !s.instantiate(options_set)) Log::error("OPTIONS: no options window to open");
}

}  // namespace sl
