/*
 * Sets the engine's target frame rate as the object awakes.
 */
#include "foundation/fps_s.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"

namespace sl {

void fps_s::awake() { scene().engine().time.target_frame_rate = 60; }

}  // namespace sl
