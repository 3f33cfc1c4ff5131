#pragma once

namespace sl {

class Engine;

// "scene_shop" (the car shop) and "scene_garage" (the upgrades of the owned car).
void register_shop_scenes(Engine& engine);

}  // namespace sl
