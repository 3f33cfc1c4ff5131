#pragma once
#include <string>

#include "platform/core/math.hpp"
#include "platform/render/mesh.hpp"

namespace sl {

// The meshes of one scenery prop: lit surfaces and glowing parts (lamps,
// windows, neon), which are drawn unlit.
struct PropMeshes {
    MeshPtr lit;
    MeshPtr glow;  // may be empty
    MeshPtr far;   // the lit part seen from far away, with fewer faces; empty when it would save none
};

// Every kind of scenery prop a track may place, built once per variant.
class PropLibrary {
public:
    static bool known(const std::string& kind);
    static std::string names();  // for messages
    static int variants(const std::string& kind);
    // How far the prop reaches from its origin in the ground plane.
    static float footprint(const std::string& kind);
    // Size of the solid box around the prop's core (x, height, z), standing on y = 0.
    static Vec3 solid_size(const std::string& kind);
    // Cached; variant wraps.
    static const PropMeshes& meshes(const std::string& kind, int variant);
};

}  // namespace sl
