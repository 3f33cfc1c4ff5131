#pragma once
#include "platform/core/engine.hpp"

namespace sl {

// W and H of the GUI: the game's drawing size in whole pixels.
inline int screen_width() { return Engine::current().screen.width; }
inline int screen_height() { return Engine::current().screen.height; }

}  // namespace sl
