#pragma once
#include <string>

#include "content/car_body_style.hpp"
#include "platform/core/math.hpp"

namespace sl {

class Object;
class Scene;
class TemplateRegistry;

// Builds the cars as object trees: a rigid body on the car, and under it one
// direct child per body variant ("body_variant_<k>", each with its collider)
// holding every part the car scripts look for: "body", "cannons" with
// "cannon<kind>" and "bullet_point", "mesh_for_b5", "lamp_light1/2", the
// emitters, the steering pivots "wheel1_"/"wheel2_" with "wheel1"/"wheel2",
// and "wheel3"/"wheel4". Only the variant in use is active; the car scripts
// remove the others at creation.
class CarBuilder {
public:
    static std::string variant_name(int k) { return "body_variant_" + std::to_string(k); }
    // Height of a car's origin above the road when it stands on its wheels.
    static float ride_height(const CarBodyStyle& style) { return style.wheel_radius + 0.05f; }

    // "player_car" with the player body `car_number` (0..4) it races with.
    static Object& player_car(Scene& scene, int car_number);
    // Player body `car_number` 0..4 with its turret, for show: no body, no collider.
    static Object& showroom_car(Scene& scene, const std::string& name, int car_number);
    // An opponent with opponent body `body` (0..6), tagged "tag_enemy".
    static Object& rival_car(Scene& scene, const std::string& name, int body, int weapon);

    // "rot_obj" (the rotation object), "player_car_end" and "enemy_car_end" (wrecks).
    static void register_templates(TemplateRegistry& templates);

private:
    static Object& body_variant(Scene& scene, Object& car, const CarBodyStyle& style, int weapon, int index);
    // A body the car does not race with: its solid box only, switched off.
    static void spare_variant(Scene& scene, Object& car, const CarBodyStyle& style, int index);
    static void add_wheels(Scene& scene, Object& variant, const CarBodyStyle& style);
    static void add_body(Scene& scene, Object& variant, const CarBodyStyle& style, int weapon);
    static void build_wreck(Object& root, bool rival);
};

}  // namespace sl
