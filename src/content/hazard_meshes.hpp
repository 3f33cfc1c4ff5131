#pragma once
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/mesh.hpp"

namespace sl {

struct RampSpec;

// The looks of the track's hazards, made to read at racing speed: a steel
// ramp with hazard stripes down its edges and sides, yellow arrows up its
// deck and a chequered lip; a red barrel with a diagonal hazard band and
// warning diamonds.
class HazardMeshes {
public:
    static constexpr float barrel_radius = 0.55f;
    static constexpr float barrel_height = 1.3f;

    // A wedge rising along +z from the road (z = -length/2) to its height.
    static Mesh ramp(const RampSpec& ramp);
    // The ramp's surface for its collider: deck, back and sides of the
    // wedge, the deck's front edge carried on below the road so it starts
    // flush with it. A surface, so a car is pushed along the deck it runs
    // up rather than along its own tilted floor.
    static Mesh ramp_surface(const RampSpec& ramp);
    // Standing on y = 0.
    static MeshPtr barrel();
};

}  // namespace sl
