#pragma once
#include <string>

#include "platform/core/scene.hpp"

namespace sl {

// Shows a banner ("set_fast_text") on the race HUD, the object "gui". The
// HUD is hidden from the player's finish on; a banner then (a late kill, say)
// has nowhere to show and is dropped. A scene with no "gui" at all is a
// content fault and is reported.
void show_banner(Scene& scene, const std::string& text);

}  // namespace sl
