#pragma once
#include "platform/render/mesh.hpp"

namespace sl {

struct RampSpec;

// Meshes of the track's own objects: ramps, barrels, the start gantry and
// the editing markers of the control points.
class TrackMarkers {
public:
    static constexpr float barrel_radius = 0.55f;
    static constexpr float barrel_height = 1.3f;

    // A wedge rising along +z from the road to its height, with chevrons.
    static Mesh ramp(const RampSpec& ramp);
    static MeshPtr barrel();
    // Two pillars outside the walls and a chequered beam over the road.
    static Mesh gantry(float road_width, float wall_height);
    static MeshPtr arrow();  // a flat arrow pointing along +z
    static MeshPtr post();   // a short post marking an end of a control line
};

}  // namespace sl
