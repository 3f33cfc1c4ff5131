#pragma once
#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"

namespace sl {

// W and H of the GUI of the engine running this script's scene: the game's
// drawing size in whole pixels.
inline const Screen& screen_of(const Component& c) { return c.scene().engine().screen; }
inline int screen_width(const Component& c) { return screen_of(c).width; }
inline int screen_height(const Component& c) { return screen_of(c).height; }

}  // namespace sl
