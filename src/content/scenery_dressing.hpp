#pragma once
#include <string>
#include <vector>

#include "content/scenery_placer.hpp"

namespace sl {

class Object;
class Scene;

// Dresses a race scene with its placed props, drawn cheaply: the props of
// each track section merge into one lit mesh, drawn in one go (only the tall
// ones near the wall cast shadows), and one glowing mesh; trees take their
// random size and turn first, far props show their coarse models,
// and beacon lamps turn on their own. No prop has a collider: the
// scenery never meets a car, a shot or a sight ray.
class SceneryDressing {
public:
    static constexpr float section = 150;     // world units of a section's side
    static constexpr float small_height = 2.5f;  // props this low cast no shadow
    static constexpr float tree_model = 0.4f;  // a tree's model inside its randomly sized object
    // Only props this near the wall cast shadows: theirs fall where the player looks.
    static constexpr float shadow_reach = 15;
    // Props farther than this from the camera show their coarse model.
    static constexpr float far_from = 100;

    static bool small(const std::string& kind);
    static bool casts(const PropPlacement& p);  // its shadow falls where the player looks
    static bool turns(const std::string& kind);  // its glowing part spins (a beacon)

    SceneryDressing(Scene& scene, Object& parent) : scene_(scene), parent_(parent) {}
    void dress(const std::vector<PropPlacement>& props) const;

private:
    struct Section;
    void merged(const std::vector<const PropPlacement*>& props) const;
    void lights(const std::vector<const PropPlacement*>& props) const;
    void beacon_lamp(const PropPlacement& p) const;
    Object& prop(const PropPlacement& p, Object& under) const;

    Scene& scene_;
    Object& parent_;
};

}  // namespace sl
