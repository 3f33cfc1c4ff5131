#pragma once
#include "content/car_body_style.hpp"
#include "platform/render/mesh.hpp"

namespace sl {

// The procedural meshes of the cars, built once and shared: hulls (intact
// or burnt out), turrets per weapon kind, wheels, lamp glows and the shock shell.
class CarMeshes {
public:
    static MeshPtr hull(const CarBodyStyle& style, bool burnt = false);
    // Weapon kind 1..5; the barrel points along +z from the turret's pivot.
    static MeshPtr turret(int weapon, Vec4 paint, Vec4 trim);
    // Where the turret's muzzle lies in the turret's own space.
    static Vec3 muzzle(int weapon);
    // The tyre and rim; the axle along x, or along z.
    static MeshPtr wheel(const CarBodyStyle& style, bool axle_z = false, bool burnt = false);
    // The wheel's solid outline for the shadow map: one eight-sided drum.
    static MeshPtr wheel_shadow(const CarBodyStyle& style, bool axle_z = false);
    static MeshPtr lamp_glow();
    static MeshPtr shock_shell(const CarBodyStyle& style);

    // Where the headlights sit (the right one; mirror x for the left).
    static Vec3 lamp_position(const CarBodyStyle& style);
    // Where the exhausts (nitro flames) sit (the right one).
    static Vec3 exhaust_position(const CarBodyStyle& style);
};

}  // namespace sl
