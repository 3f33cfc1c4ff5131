#pragma once

namespace sl {

class Engine;

// "scene_missions" (the event list), "scene_statistics" and "scene_final".
void register_career_scenes(Engine& engine);

}  // namespace sl
