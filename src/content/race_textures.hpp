#pragma once
#include <string>

namespace sl {

class Engine;
class MiniMap;

// The pictures the race scenes draw with, made with cairo when a renderer
// exists: the lava surface, the shock shell and each track's map.
class RaceTextures {
public:
    static constexpr const char* lava = "race/lava";
    static constexpr const char* shock_shell = "shock_shell";

    static void register_common(Engine& engine);
    // Registers the map under `name`; nothing without a renderer.
    static void register_map(Engine& engine, const std::string& name, const MiniMap& map);
};

}  // namespace sl
