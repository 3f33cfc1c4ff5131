/*
 * Assembles cars and wrecks from catalogue styles as trees of named objects. A racing car gets a
 * rigid body on its root and a child per catalogue body: the chosen one is built in full, with
 * box, hull, turret, lights, emitters and wheels, and the others get a box and are switched off. A
 * showroom car takes the same visible parts straight on its root, without physics. Wrecks are made
 * through registered templates and hold a burnt version of each body. Scripts look the parts up by
 * name, so names and nesting are part of the contract.
 */
#include "content/car_builder.hpp"

#include <algorithm>

#include "content/car_effects.hpp"
#include "content/car_meshes.hpp"
#include "opponents/enemy_car_end_s.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/templates.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_emitter.hpp"
#include "race/player_car_end_s.hpp"

namespace sl {
namespace {
// Position and rotation are relative to the parent, with the angles in degrees. Parts made without
// an angle keep the parent's axes.
Object& child(Scene& scene, Object& parent, const std::string& name, Vec3 at, Vec3 euler = Vec3(0)) {
    Object& o = scene.create(name, &parent);
    o.transform.set_local_position(at);
    o.transform.set_local_rotation(rot::euler(euler));
    return o;
}

// Lifts the box by half its height from the road so that its underside lies at ground level. For
// the player's buggy the centre is at -0.5 + 0.725 = 0.225, and the box spans -0.5 to 0.95.
void add_solid(Object& variant, const CarBodyStyle& s) {
    variant.add<BoxCollider>(Vec3(s.width, s.height, s.length), Vec3(0, s.ground() + s.height * 0.5f, 0));
}

// The rigid body sits on the root while the boxes sit on the variants below it, so changing the
// variant leaves the body and its settings alone.
Object& car_root(Scene& scene, const std::string& name, float angular_drag) {
    Object& car = scene.create(name);
    auto& body = car.add<RigidBody>(1.1f);
    body.set_angular_drag(angular_drag);
    return car;
}
}  // namespace

// Front wheels hang from a pivot, which keeps steering (the pivot) apart from rolling (the wheel).
// Rear wheels do not steer and hang straight from the variant, next to their smoke emitters.
void CarBuilder::add_wheels(Scene& scene, Object& variant, const CarBodyStyle& s) {
    const MeshPtr wheel = CarMeshes::wheel(s);
    // Some opponent bodies steer their pivots about the pivot's own z: those
    // pivots hang in a frame whose z is the car's up.
    Object* frame = &variant;
    Vec3 counter(0);
    if (s.pivots_turn_about_z) {
        // Turning the frame by -90 degrees about x points its z axis along the car's up. The wheel
        // below the pivot gets the opposite turn, so its mesh still stands upright with the axle
        // across the car.
        frame = &child(scene, variant, "wheel_frame", Vec3(0), Vec3(-90, 0, 0));
        counter = Vec3(90, 0, 0);
    }
    for (int i = 0; i < 2; ++i) {
        // The first wheel is the left one, as x points right. The numbers in the names follow from
        // this: 1 and 3 are left, 2 and 4 right.
        const float side = i == 0 ? -1.0f : 1.0f;
        const Vec3 car_space(s.track * side, 0, s.front_axle);
        // Expresses the car-space point in the turned frame, which maps its (x, y, z) to the car's
        // (x, z, -y). A front axle at z = 1.4 becomes y = -1.4 in the frame and lands at 1.4
        // again.
        const Vec3 at = s.pivots_turn_about_z ? Vec3(car_space.x, -car_space.z, car_space.y) : car_space;
        Object& pivot = child(scene, *frame, "wheel" + std::to_string(i + 1) + "_", at);
        Object& w = child(scene, pivot, "wheel" + std::to_string(i + 1), Vec3(0), counter);
        w.add<MeshRenderer>(wheel, CarEffects::paint()).shadow_mesh = CarMeshes::wheel_shadow(s);
    }
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        // The quarter turn about y and the mesh built with its axle along z cancel out: the axle
        // still lies across the car, but rolling is now a turn about the wheel's own z. Both must
        // change together.
        const Vec3 euler = s.rear_wheels_spin_about_z ? Vec3(0, 90, 0) : Vec3(0);
        Object& w = child(scene, variant, "wheel" + std::to_string(i + 3), Vec3(s.track * side, 0, s.rear_axle), euler);
        w.add<MeshRenderer>(CarMeshes::wheel(s, s.rear_wheels_spin_about_z), CarEffects::paint()).shadow_mesh =
            CarMeshes::wheel_shadow(s, s.rear_wheels_spin_about_z);
        // Sits just above the road and a little behind the tyre, so the smoke seems to come from
        // where the rubber meets the ground.
        Object& smoke = child(scene, variant, "tire_smoke" + std::to_string(i + 1),
                              Vec3(s.track * side, s.ground() + 0.2f, s.rear_axle - 0.2f));
        CarEffects::tire_smoke(smoke.add<ParticleEmitter>());
    }
    Object& dust = child(scene, variant, "drive_smoke", Vec3(0, s.ground() + 0.2f, s.rear_axle - 0.8f));
    CarEffects::drive_dust(dust.add<ParticleEmitter>());
}

// Everything hangs from "body" rather than from the variant, so the visible shell can move or tilt
// without its wheels.
void CarBuilder::add_body(Scene& scene, Object& variant, const CarBodyStyle& s, int weapon) {
    Object& body = child(scene, variant, "body", Vec3(0));
    body.add<MeshRenderer>(CarMeshes::hull(s), CarEffects::paint());

    Object& cannons = child(scene, body, "cannons", Vec3(0, s.turret_y, s.turret_z));
    // One gun is built, named after its kind: weapon 3 gives "cannon3".
    Object& gun = child(scene, cannons, "cannon" + std::to_string(weapon), Vec3(0));
    gun.add<MeshRenderer>(CarMeshes::turret(weapon, s.paint, s.trim), CarEffects::paint());
    // Taken from the same table that the barrels are modelled to, so shots start at the tip of the
    // gun. It hangs beside the gun and turns along with "cannons".
    child(scene, cannons, "bullet_point", CarMeshes::muzzle(weapon));

    Object& shell = child(scene, body, "mesh_for_b5", Vec3(0));
    auto& shell_renderer = shell.add<MeshRenderer>(CarMeshes::shock_shell(s), CarEffects::shock_shell());
    // The shell is built up front but hidden; its renderer is switched off while the object itself
    // stays active.
    shell_renderer.enabled = false;
    shell_renderer.cast_shadows = false;

    const Vec3 lamp = CarMeshes::lamp_position(s);
    for (int i = 0; i < 2; ++i) {
        // lamp_position gives the right lamp, and the sign mirrors it for the left one.
        const float side = i == 0 ? -1.0f : 1.0f;
        Object& l = child(scene, body, "lamp_light" + std::to_string(i + 1), Vec3(lamp.x * side, lamp.y, lamp.z));
        auto& r = l.add<MeshRenderer>(CarMeshes::lamp_glow(), CarEffects::lamp());
        r.cast_shadows = false;
    }
    const Vec3 exhaust = CarMeshes::exhaust_position(s);
    CarEffects::nitro_flame(child(scene, body, "nitro_trail", Vec3(-exhaust.x, exhaust.y, exhaust.z)).add<ParticleEmitter>());
    CarEffects::nitro_flame(child(scene, body, "nitro_trail2", exhaust).add<ParticleEmitter>());
    // Damage smoke is placed relative to the roof. The player's buggy has its top at 0.95, so
    // level 1 rises at (0, 0.65, 1.2) over the front, level 2 near the middle and level 3 over the
    // back.
    const float top = s.ground() + s.height;
    const Vec3 smoke_at[3] = {{0, top - 0.3f, s.length * 0.3f}, {0.3f, top - 0.2f, 0}, {-0.3f, top - 0.3f, -s.length * 0.3f}};
    for (int level = 1; level <= 3; ++level)
        CarEffects::damage(child(scene, body, "damage_ef" + std::to_string(level), smoke_at[level - 1]).add<ParticleEmitter>(),
                           level);
}

Object& CarBuilder::body_variant(Scene& scene, Object& car, const CarBodyStyle& s, int weapon, int index) {
    Object& variant = child(scene, car, variant_name(index), Vec3(0));
    add_solid(variant, s);
    add_body(scene, variant, s, weapon);
    add_wheels(scene, variant, s);
    return variant;
}

// The bodies a car does not race with go at its script's start; until then
// their boxes stay on it, as the car's first collision shape was made with
// them and the races depend on it.
void CarBuilder::spare_variant(Scene& scene, Object& car, const CarBodyStyle& s, int index) {
    Object& variant = child(scene, car, variant_name(index), Vec3(0));
    add_solid(variant, s);
    variant.set_active(false);
}

Object& CarBuilder::player_car(Scene& scene, int car_number) {
    // A strong angular drag: a tilt a bump, a ramp or a landing gives the
    // car dies out in a few steps rather than carrying it over in the air.
    Object& car = car_root(scene, "player_car", 12.0f);
    // Only the steering turns the car about the up axis: a landing on one
    // wheel or a scrape must not spin it round.
    car.get<RigidBody>()->set_constraints(Freeze::rotation_y);
    // Clamped here as well as in the catalogue: with a number outside the range no k would match,
    // and the car would consist of spares alone.
    const int chosen = std::clamp(car_number, 0, CarBodyCatalog::player_bodies - 1);
    for (int k = 0; k < CarBodyCatalog::player_bodies; ++k) {
        if (k == chosen)
            body_variant(scene, car, CarBodyCatalog::player(k), CarBodyCatalog::player_weapon(k), k);
        else
            spare_variant(scene, car, CarBodyCatalog::player(k), k);
    }
    return car;
}

// The car itself takes the place of the variant, so there is no "body_variant_<k>" level to look
// for here. car_number has to be in 0..4, as the weapon kind is derived from it without clamping.
Object& CarBuilder::showroom_car(Scene& scene, const std::string& name, int car_number) {
    Object& car = scene.create(name);
    const CarBodyStyle& style = CarBodyCatalog::player(car_number);
    add_body(scene, car, style, CarBodyCatalog::player_weapon(car_number));
    add_wheels(scene, car, style);
    return car;
}

// Body and weapon are independent here, whereas a player's weapon follows from the car number. The
// rotation freeze covers more than the player's, which holds the up axis alone.
Object& CarBuilder::rival_car(Scene& scene, const std::string& name, int body, int weapon) {
    Object& car = car_root(scene, name, 2.0f);
    car.set_tag("tag_enemy");
    car.get<RigidBody>()->set_constraints(Freeze::rotation);
    const int chosen = std::clamp(body, 0, CarBodyCatalog::rival_bodies - 1);
    for (int k = 0; k < CarBodyCatalog::rival_bodies; ++k) {
        if (k == chosen)
            body_variant(scene, car, CarBodyCatalog::rival(k), weapon, k);
        else
            spare_variant(scene, car, CarBodyCatalog::rival(k), k);
    }
    return car;
}

// Fills a template root with all bodies of one side, burnt. The cast gives both script types one
// common base, so the loop below can fill either.
void CarBuilder::build_wreck(Object& root, bool rival) {
    Scene& scene = root.scene();
    root.add<RigidBody>(1.0f).set_angular_drag(1.0f);
    car_wreck& wreck = rival ? static_cast<car_wreck&>(root.add<enemy_car_end_s>()) : root.add<player_car_end_s>();
    const int count = rival ? CarBodyCatalog::rival_bodies : CarBodyCatalog::player_bodies;
    for (int k = 0; k < count; ++k) {
        const CarBodyStyle& s = rival ? CarBodyCatalog::rival(k) : CarBodyCatalog::player(k);
        Object& variant = child(scene, root, variant_name(k), Vec3(0));
        // Added in catalogue order, so the index in meshes is the body number. None of the
        // variants is switched off here.
        wreck.meshes.emplace_back(variant);
        add_solid(variant, s);
        // Dropped by 0.1 and leaning 3 degrees, so the hull looks collapsed on its wheels.
        Object& hull = child(scene, variant, "body", Vec3(0, -0.1f, 0), Vec3(0, 0, 3));
        hull.add<MeshRenderer>(CarMeshes::hull(s, true), CarEffects::paint());
        const MeshPtr wheel = CarMeshes::wheel(s, false, true);
        for (int i = 0; i < 4; ++i) {
            // Wheels run front left, front right, rear left, rear right. The front right one is
            // turned by 25 degrees and the rear left one tipped by 12 to look broken; all four
            // share one mesh.
            const Vec3 at(s.track * (i % 2 ? 1.0f : -1.0f), 0, i < 2 ? s.front_axle : s.rear_axle);
            child(scene, variant, "wheel", at, Vec3(0, i == 1 ? 25.0f : 0.0f, i == 2 ? 12.0f : 0.0f))
                .add<MeshRenderer>(wheel, CarEffects::paint());
        }
        CarEffects::wreck_fire(child(scene, variant, "wreck_fire", Vec3(0, s.ground() + s.height, 0)).add<ParticleEmitter>());
    }
}

// The names are the keys by which the templates are requested. "rot_obj" needs no parts, so its
// builder does nothing.
void CarBuilder::register_templates(TemplateRegistry& templates) {
    templates.add("rot_obj", [](Object&) {});
    templates.add("player_car_end", [](Object& root) { build_wreck(root, false); });
    templates.add("enemy_car_end", [](Object& root) { build_wreck(root, true); });
}

}  // namespace sl
