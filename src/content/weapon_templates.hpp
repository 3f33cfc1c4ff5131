#pragma once

namespace sl {

class Engine;
class TemplateRegistry;

// The five projectiles with their muzzle flashes and firing sounds, built
// from procedural meshes, additive glows and particle trails.
class WeaponTemplates {
public:
    // Tuning of each projectile kind (template content).
    struct Tuning {
        float speed;  // per fixed step; at most the hit ray's reach of 2
        float power;
        float homing;  // `to_target` of the opponents' shots
    };
    static const Tuning& tuning(int kind);  // 1..5

    // Every weapon and effect template and the pictures they draw with.
    static void register_all(Engine& engine);
    static void register_templates(TemplateRegistry& templates);
};

}  // namespace sl
