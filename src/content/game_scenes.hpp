#pragma once

namespace sl {

class Engine;

// Every scene and template of the game, registered with the engine.
void register_game_scenes(Engine& engine);

}  // namespace sl
