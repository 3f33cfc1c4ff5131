#pragma once
#include <array>
#include <string>

#include "platform/core/math.hpp"

namespace sl {

class Object;
class Scene;
class Template;
class Transform;

// One shot of a burst: the burst step it is fired at, its start point moved
// along the muzzle's right axis, and whether a muzzle flash (and the
// pattern's camera shake, if it has one) comes with it.
struct firing_shot {
    int at = 0;
    float offset = 0;
    bool flash = false;
};

// What one attack of a car fires, counted in burst steps from 1.
struct firing_pattern {
    std::array<firing_shot, 3> shots{};
    int shot_count = 0;
    Vec3 shake{0};         // (bias, fade, return)
    double sound_seconds = 2;  // the firing sound is removed after this
    int end = 0;               // the burst ends at this step

    // The shot fired at burst step `at`, or nullptr.
    const firing_shot* shot_at(int at) const;

    // The player's car `car` (0..4); car 0 for any other number.
    static const firing_pattern& player(int car);
    // An opponent's weapon kind 1..5; kind 1 for any other number.
    static const firing_pattern& opponent(int kind);
};

// Puts out one projectile: a copy of `projectile` at the muzzle moved by
// the shot's offset along the muzzle's right axis, turned to `aim`, told its
// target and its shooter. nullptr when the template is missing.
Object* launch_projectile(Scene& scene, const Template& projectile, const Transform& muzzle, const firing_shot& shot,
                          Quat aim, Object* target, const std::string& shooter);

}  // namespace sl
