#pragma once
#include <string>

namespace sl {

class Scene;
class TemplateRegistry;
struct PlantsSpec;

// The roadside plants of a race scene: one template per plant kind, and per
// track the flowers creator with its spot template.
class PlantDressing {
public:
    static constexpr float batch_cell = 100;  // world units of the plants drawn as one

    static std::string card_template(const std::string& kind);      // "plant_<kind>"
    static std::string standing_template(const std::string& kind);  // "standing_<kind>"
    static void register_templates(TemplateRegistry& templates);

    // "flowers_set" and "flowers_creator" (which lays the spots out at its
    // creation); nothing when the track has no plants.
    static void lay_out(Scene& scene, const PlantsSpec& plants);
};

}  // namespace sl
