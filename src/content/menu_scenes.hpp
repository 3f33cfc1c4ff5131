#pragma once

namespace sl {

class Engine;

// The splash scene (the first of a run) and the main menu "scene_base".
void register_menu_scenes(Engine& engine);

}  // namespace sl
