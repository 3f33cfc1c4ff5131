#include "foundation/fps_s.hpp"

#include "platform/core/engine.hpp"

namespace sl {

void fps_s::awake() { Engine::current().time.target_frame_rate = 60; }

}  // namespace sl
