#pragma once
#include "platform/render/mesh.hpp"

namespace sl {

// The procedural meshes of projectiles, muzzle flashes and explosions,
// built once per size and shared. Glows are white and carry uvs 0..1 for a
// soft spot texture: their material gives them colour.
class EffectMeshes {
public:
    // Three crossed squares of half side `radius` around the origin.
    static MeshPtr glow_star(float radius);
    // One square across the local z axis (it faces along z).
    static MeshPtr glow_quad(float radius);
    // A low-poly ball.
    static MeshPtr ball(float radius, Vec4 color = Vec4(1));
    // Two crossed strips from the origin back along -z: a tracer's streak.
    static MeshPtr streak(float length, float width);
    // An open tube from z = +radius back to -length, u around, v along it.
    static MeshPtr beam(float radius, float length);
    // A lit missile along +z with its fins, the tail at the origin.
    static MeshPtr missile();
    // A clump of balls in fire colours: a fireball's body.
    static MeshPtr fire_cluster(float radius);
    // A burnt, jagged chunk of car (variant 0..2).
    static MeshPtr shard(int variant);
};

}  // namespace sl
