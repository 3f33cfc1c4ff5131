#pragma once

namespace sl {

class Engine;

// The pictures of projectiles and explosions, drawn with cairo when a
// renderer exists: a soft glow spot, the laser's scrolling bands and the
// shocker's crackling ring.
class WeaponTextures {
public:
    static constexpr const char* glow = "weapon/glow";
    static constexpr const char* laser = "weapon/laser";
    static constexpr const char* shock_ring = "weapon/shock_ring";

    static void register_all(Engine& engine);
};

}  // namespace sl
